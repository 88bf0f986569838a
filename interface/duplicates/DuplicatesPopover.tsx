// The duplicates panel where the main window offers it; nothing elsewhere.
import { useContext } from 'react';
import { DuplicatesContext } from './DuplicatesContext';
import { DuplicatesPanel } from './DuplicatesPanel';

export function DuplicatesPopover({ focusKey, onClose, catalogVariant }: { focusKey: string | null; onClose(): void; catalogVariant: boolean }) {
  const duplicates = useContext(DuplicatesContext);
  if (!duplicates) return null;
  return (
    <div className={`dupes-popover${catalogVariant ? '' : ' is-floating'}`}>
      <DuplicatesPanel duplicates={duplicates} focusKey={focusKey} onClose={onClose} catalogVariant={catalogVariant} />
    </div>
  );
}
