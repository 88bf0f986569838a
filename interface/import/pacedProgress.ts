// The import's progress as the window draws it: every redraw of the window
// also makes the page re-measure the open dialog, so a run reporting each row
// is drawn a few times a second, its stage changes and its end always.

export type ProgressStage = 'rows' | 'releases';
export type ProgressReport = (done: number, total: number, stage: ProgressStage) => void;

/** Forwards a report when the stage changed, at the end, and otherwise at most once per `everyMs`. */
export function pacedProgress(report: ProgressReport, everyMs: number, now: () => number = () => performance.now()): ProgressReport {
  let shownAt = -Infinity;
  let shownStage: ProgressStage | null = null;
  return (done, total, stage) => {
    const at = now();
    if (stage === shownStage && done < total && at - shownAt < everyMs) return;
    shownAt = at;
    shownStage = stage;
    report(done, total, stage);
  };
}
