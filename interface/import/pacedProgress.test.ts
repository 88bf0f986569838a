import { describe, expect, it } from 'vitest';
import { pacedProgress, type ProgressStage } from './pacedProgress';

describe('pacedProgress', () => {
  it('forwards the first report, a changed stage and the end, and otherwise one report per interval', () => {
    let clock = 0;
    const shown: Array<[number, number, ProgressStage]> = [];
    const report = pacedProgress((done, total, stage) => shown.push([done, total, stage]), 250, () => clock);
    const steps: Array<[time: number, done: number, total: number, stage: ProgressStage]> = [
      [0, 0, 100, 'rows'],
      [100, 25, 100, 'rows'],
      [249, 50, 100, 'rows'],
      [250, 75, 100, 'rows'],
      [260, 99, 100, 'rows'],
      [270, 100, 100, 'rows'],
      [280, 0, 4, 'releases'],
      [290, 1, 4, 'releases'],
      [300, 4, 4, 'releases'],
    ];
    for (const [time, done, total, stage] of steps) {
      clock = time;
      report(done, total, stage);
    }
    expect(shown).toEqual([
      [0, 100, 'rows'],
      [75, 100, 'rows'],
      [100, 100, 'rows'],
      [0, 4, 'releases'],
      [4, 4, 'releases'],
    ]);
  });
});
