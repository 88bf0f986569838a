// Which of the main window's hosted dialogs are open, with their arguments.
import { useCallback, useMemo, useState } from 'react';
import type { SpreadsheetFile } from '../exchange/openSpreadsheet';
import type { ExportScope } from '../export/exportOptions';
import type { ImportStart } from './startImport';
import type { RelinkSource } from '../files/moved/RelinkDialog';
import type { ScanGroup } from '../files/folderScanGroups';

export interface DialogArguments {
  addTrack: { fromLibrary: boolean; listId: string | null; stageId?: string | null };
  fileIntoList: { count: number; answer(listId: string | null | undefined): void };
  settings: { tab: string | null; linkRequest?: boolean };
  listEditor: { listId: string | null; color: string | null };
  deleteList: { listId: string };
  clearCatalog: Record<string, never>;
  /** `again` when opened from Settings rather than by itself. */
  setup: { step: 1 | 2; again?: boolean };
  importIntro: Record<string, never>;
  importWizard: { file: SpreadsheetFile; start: ImportStart };
  folderScan: { path: string; scope?: 'all' | 'folder'; startGroup?: ScanGroup; tickNew?: boolean; onClosed?(): void };
  relink: { source: RelinkSource; onClosed?(): void };
  export: {
    scope: ExportScope;
    listIds: string[];
    viewIds: string[] | null;
    selectionIds: string[];
    viewLabel: string;
    viewFiltered: boolean;
  };
  /** The panel, focused on a group or on none. */
  duplicates: { focusKey: string | null };
}

export type DialogName = keyof DialogArguments;

export type OpenDialogs = { [Name in DialogName]?: DialogArguments[Name] };

export interface MainDialogs {
  open: OpenDialogs;
  show<Name extends DialogName>(name: Name, args: DialogArguments[Name]): void;
  close(...names: DialogName[]): void;
}

export function useMainDialogs(): MainDialogs {
  const [open, setOpen] = useState<OpenDialogs>({});
  const show = useCallback(<Name extends DialogName>(name: Name, args: DialogArguments[Name]) => {
    setOpen((was) => ({ ...was, [name]: args }));
  }, []);
  const close = useCallback((...names: DialogName[]) => {
    setOpen((was) => {
      if (!names.some((name) => name in was)) return was;
      const next = { ...was };
      for (const name of names) delete next[name];
      return next;
    });
  }, []);
  return useMemo(() => ({ open, show, close }), [open, show, close]);
}
