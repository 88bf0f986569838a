// The main window's duplicates panel; each opening is counted.
import { useEffect } from 'react';
import { recordUsageEvent } from '../shell/usageEvent';
import { DuplicatesPopover } from './DuplicatesPopover';

export function MainDuplicatesPanel({ focusKey, onClose }: { focusKey: string | null; onClose(): void }) {
  useEffect(() => recordUsageEvent('duplicates_panel'), []);
  return <DuplicatesPopover focusKey={focusKey} onClose={onClose} catalogVariant={false} />;
}
