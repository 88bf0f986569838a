// The fields as the card and the Library show them, recomputed whenever a
// definition, favourite or placement changes.
import { useEffect, useMemo, useState } from 'react';
import { matrixColumns, placementOrder, type FieldRecord } from './placement';
import { onFieldsChanged } from './storedDefinitions';

export function useCardFields(): { fields: FieldRecord[]; order: string[]; rev: number } {
  const [rev, setRev] = useState(0);
  useEffect(() => onFieldsChanged(() => setRev((value) => value + 1)), []);
  return useMemo(() => {
    const fields = matrixColumns();
    return { fields, order: placementOrder(fields), rev };
  }, [rev]);
}
