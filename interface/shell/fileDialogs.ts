// The system's file dialogs. Each answers the chosen path, or null when the
// user cancelled; it rejects with the host's text when no dialog can open.
import { callCommand } from './host';

export interface FileFilter {
  name: string;
  extensions: string[];
}

export interface SaveDialogOptions {
  title: string;
  /** The suggested file name, or a path to start from. */
  defaultPath?: string;
  filters?: FileFilter[];
}

export interface OpenDialogOptions {
  title: string;
  filters?: FileFilter[];
  directory?: boolean;
}

function chosenPath(answer: unknown): string | null {
  return typeof answer === 'string' && answer !== '' ? answer : null;
}

export async function chooseSavePath(options: SaveDialogOptions): Promise<string | null> {
  return chosenPath(await callCommand('plugin:dialog|save', { options }));
}

export async function chooseOpenPath(options: OpenDialogOptions): Promise<string | null> {
  return chosenPath(await callCommand('plugin:dialog|open', { options: { ...options, multiple: false } }));
}
