// Which of the main window's hosted dialogs are open, with their arguments.
import { createContext, useCallback, useContext, useMemo, useState } from 'react';
import type { SpreadsheetFile } from '../exchange/openSpreadsheet';
import type { PlaceIndexOut } from '../scan/records';

/** Where the import window was opened from: the pictures of the import introduction, or the bridge of the setup. */
export type ImportStart = 'pictures' | 'bridge';

/** Which tracks an export takes. */
export type ExportScope = 'all' | 'lists' | 'view' | 'selection';

/** Where the relink dialog looks for moved folders: one folder, or indexes already read. */
export type RelinkSource =
  | { kind: 'folder'; path: string; also?: readonly string[] }
  | { kind: 'read'; indexes: readonly PlaceIndexOut[]; where: string | null; names: readonly string[] };

/** The groups of the "Tracks from a folder" window. */
export type ScanGroup = 'ready' | 'check' | 'new' | 'norender' | 'nofiles' | 'notmusic';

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

export const DialogsContext = createContext<MainDialogs | null>(null);

/** The main window's hosted dialogs; only inside `MainApp`. */
export function useDialogs(): MainDialogs {
  const dialogs = useContext(DialogsContext);
  if (!dialogs) throw new Error('useDialogs outside the main window');
  return dialogs;
}
