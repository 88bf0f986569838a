// What an install failure says about where it stopped.

/**
 * The failure's stage: a copy outside its install folder (nothing done), the
 * backup, the signature check, or the download and install.
 */
export type FailedStage = 'place' | 'backup' | 'signature' | 'install';
export function failedStage(failure: string): FailedStage {
  if (failure.startsWith('place:')) return 'place';
  if (failure.startsWith('backup:')) return 'backup';
  if (failure.startsWith('install: signature:')) return 'signature';
  return 'install';
}
