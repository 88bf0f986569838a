// The stored definitions a tab shows, read again on every change notice.
import { useEffect, useState } from 'react';
import { onFieldsChanged } from '../../fields/storedDefinitions';

export function useDefinitions<T>(load: () => T): T {
  const [value, setValue] = useState(load);
  useEffect(() => onFieldsChanged(() => setValue(load())), [load]);
  return value;
}

export function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}
