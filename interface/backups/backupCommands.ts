// The interface's wrappers of the backup commands; each answers the command's
// result or rejects with its error text.
import { callCommand } from '../shell/host';

export const getDataInfo = <T = unknown>() => callCommand<T>('data_info');
export const listBackups = <T = unknown>() => callCommand<T>('list_backups');
export const requestBackup = <T = unknown>(reason?: string) =>
  callCommand<T>('backup_now', reason === undefined ? {} : { reason });
export const setBackupFolder = <T = unknown>(path: string) => callCommand<T>('set_backup_folder', { path });
export const clearBackupFolder = <T = unknown>() => callCommand<T>('clear_backup_folder');
export const exportDatabase = <T = unknown>(dest: string) => callCommand<T>('export_database', { dest });
export const restoreBackup = <T = unknown>(path: string) => callCommand<T>('restore_backup', { path });
export const inspectCopy = <T = unknown>(path: string) => callCommand<T>('inspect_copy', { path });
export const relaunchApp = () => callCommand<void>('relaunch_app');
