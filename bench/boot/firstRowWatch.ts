// The boot benchmark's watch for the Library's first row: the time of the
// frame after the first track row appeared, which is when the row has been
// drawn. The app's page and the static floor page are watched the same way.

/** Runs in the page before its own scripts: notes that time as window.__firstRowPaintedAt (Unix ms). */
export function watchFirstRow(): void {
  const note = () => requestAnimationFrame(() => requestAnimationFrame(() => Object.assign(window, { __firstRowPaintedAt: performance.timeOrigin + performance.now() })));
  const observer = new MutationObserver(() => {
    if (!document.querySelector('.track-row')) return;
    observer.disconnect();
    note();
  });
  observer.observe(document, { childList: true, subtree: true });
}

/** The watch as a script file of a page: the floor page loads it first, before its rows are parsed. */
export const FIRST_ROW_WATCH_FILE = 'first-row-watch.js';
export const firstRowWatchScript = () => `(${watchFirstRow.toString()})();\n`;
