// What an install failure says about where it stopped.

/** The failure's stage: the backup, the signature check, or the download and install. */
export type FailedStage = 'backup' | 'signature' | 'install';
export function failedStage(failure: string): FailedStage {
  if (failure.startsWith('backup:')) return 'backup';
  if (failure.startsWith('install: signature:')) return 'signature';
  return 'install';
}
