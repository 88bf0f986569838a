// The catalogue's checks, read again whenever the fields change.
import { useEffect, useState } from 'react';
import { loadChecks } from '../fields/checks';
import { onFieldsChanged } from '../fields/storedDefinitions';

export function useChecks() {
  const [checks, setChecks] = useState(loadChecks);
  useEffect(() => onFieldsChanged(() => setChecks(loadChecks())), []);
  return checks;
}
