// Named moments of the window's start in the page's performance timeline,
// where the boot benchmark reads back, in either shell, where the time goes.
export type StartMoment = 'modules-evaluated' | 'catalog-open' | 'root-rendered' | 'records-built' | 'rows-committed' | 'indexes-built';

export function markStart(moment: StartMoment): void {
  performance.mark(`start:${moment}`);
}
