import { describe, expect, it } from 'vitest';
import type { MoveProposal } from './findMovedFolders';
import { notFoundHint, stemsLine } from './relinkLines';

function lost(here: MoveProposal['here'], project: MoveProposal['project']['state'] = 'none'): MoveProposal {
  return {
    id: 'x',
    title: 'X',
    from: '/m/X',
    status: 'none',
    options: [],
    pick: 'versions',
    why: null,
    project: { state: project, file: project === 'found' ? '/n/X.als' : null, candidates: [], byTitle: false },
    zips: null,
    was: { projectFile: null, stemsFolder: null },
    here,
  };
}

describe('the Not found hint', () => {
  it.each<[string, MoveProposal[], string]>([
    ['versions in place, project gone', [lost({ project: false, versions: true, stems: null })], 'Its project is not on your drives.'],
    ['versions in place, stems gone for two', [lost({ project: null, versions: true, stems: false }), lost({ project: null, versions: true, stems: false })], 'Their stems are not on your drives.'],
    ['versions in place, both gone', [lost({ project: false, versions: true, stems: false })], 'Its project and stems are not on your drives.'],
    ['versions gone, every project found', [lost({ project: false, versions: false, stems: null }, 'found')], 'Their projects are here. Their versions are not on your drives as audio.'],
    ['versions gone, some projects found', [lost({ project: false, versions: false, stems: null }, 'found'), lost({ project: false, versions: false, stems: null })], 'Some of their projects are here. Their versions are not on your drives as audio.'],
    ['versions gone, nothing found', [lost({ project: false, versions: false, stems: null })], 'Their projects and versions are not on your drives.'],
  ])('%s', (_case, rows, text) => {
    expect(notFoundHint(rows)).toBe(text);
  });

  it('says None for stems a track never had', () => {
    expect(stemsLine(lost({ project: null, versions: false, stems: null }), null)).toEqual({ kind: 'text', text: 'None' });
  });
});
