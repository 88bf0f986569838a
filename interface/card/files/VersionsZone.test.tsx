import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import type { TrackDetail } from '../../store/catalog/catalogTypes';
import type { TrackVersionRow } from '../../store/files/trackFiles';
import { StemsZone } from './StemsZone';
import { VersionsZone } from './VersionsZone';

const detail = (fields: Partial<TrackDetail>) => ({ title: 'Night Drive', folderPath: null, projectFile: null, projectFolder: null, stemsFolder: null, filesState: 'ok', durations: null, ...fields }) as TrackDetail;
let next = 0;
const row = (path: string, kind: TrackVersionRow['kind'] = 'version', duration: string | null = null): TrackVersionRow => ({
  id: `r${(next += 1)}`, label: null, duration, file: path.split('/').pop()!, kind, kindManual: false, path, size: null,
});
const text = (html: string) => html.replace(/<[^>]+>/g, ' ').replace(/\s+/g, ' ').trim();
const render = (d: TrackDetail, rows: TrackVersionRow[], fill = false) => text(renderToStaticMarkup(<VersionsZone detail={d} rows={rows} fill={fill} />));

describe('VersionsZone', () => {
  it('lists the versions in the lengths text’s order with their labels, and the stems folded', () => {
    const shown = render(detail({ folderPath: '/home/u/Songs/ND/Mixes', stemsFolder: '/home/u/Songs/ND/Stems', durations: '0:30, 2:49' }), [
      row('/home/u/Songs/ND/Mixes/Night Drive.wav', 'version', '2:49'),
      row('/home/u/Songs/ND/Mixes/Night Drive 30s.wav', 'version', '0:30'),
      row('/home/u/Songs/ND/Stems/Bass.wav', 'stem'),
      row('/home/u/Songs/ND/Stems/Drums.wav', 'stem'),
    ]);
    expect(shown).toBe('ND Track folder home › u › Songs In place All 2 Project None found Versions 2 Copy lengths 30s 0:30 Main 2:49 Stems 2 All stems in place Show stems');
  });

  it('names a single archive of stems and shows empty groups', () => {
    expect(render(detail({ folderPath: '/media/u/X/Mixes' }), [row('/media/u/X/Stems.zip', 'stem')])).toBe(
      'Mixes Versions folder X In place All 1 Project None found Versions None found Stems In Stems.zip All stems in place',
    );
  });

  it('shows the parts of a moved track as missing until the host answers, and nothing in place', () => {
    const shown = render(detail({ folderPath: '/home/u/Songs/ND/Mixes', projectFile: '/home/u/Songs/ND/ND.als', filesState: 'moved' }), [
      row('/home/u/Songs/ND/Mixes/Night Drive.wav', 'version', '2:49'),
      row('/home/u/Songs/ND/Mixes/Night Drive 30s.wav', 'version', '0:30'),
    ]);
    expect(shown).toBe('ND Project folder home › u › Songs Project missing Not in the old place anymore. Versions 2 missing Not in the old place anymore. Stems None found');
  });

  it('draws the stems switch at the end of the empty stems group', () => {
    const switchInTree = <StemsZone detail={detail({})} checked onToggle={() => {}} label="Stems" inTree />;
    const shown = text(renderToStaticMarkup(<VersionsZone detail={detail({ folderPath: '/home/u/Songs/ND' })} rows={[]} stemsSwitch={switchInTree} />));
    expect(shown).toMatch(/Stems None found Has stems$/);
  });
});

describe('VersionsZone in the Fill window', () => {
  const versions = [row('/home/u/ND/Night Drive.wav', 'version', '2:49'), row('/home/u/ND/Night Drive 30s.wav', 'version', '0:30')];
  it.each([
    ['no links at all', detail({}), [], 'Lengths No lengths yet'],
    ['typed lengths without a folder', detail({ durations: '1:00' }), [], 'Lengths 1:00'],
    ['one version with a length', detail({ folderPath: '/home/u/ND', durations: '9:99' }), versions.slice(0, 1), 'Lengths 2:49'],
    ['each version when more than one has a length', detail({ folderPath: '/home/u/ND', durations: '0:30, 2:49' }), versions, 'Lengths 0:30, 2:49 30s 0:30 Main 2:49'],
  ])('%s', (_, d, rows, shown) => {
    expect(render(d, rows, true)).toBe(shown);
  });
});

describe('StemsZone', () => {
  const markup = (d: TrackDetail, fill = false) => renderToStaticMarkup(<StemsZone detail={d} checked={false} onToggle={() => {}} label="Stems" fill={fill} />);
  it.each([
    ['a field row for a track without files', detail({}), false, 'kit-field-row'],
    ['boxed beside the tree of a track with files', detail({ folderPath: '/home/u/ND' }), false, 'files-stems-box'],
    ['a field row in the Fill window, which has no tree', detail({ folderPath: '/home/u/ND' }), true, 'kit-field-row'],
  ])('%s', (_, d, fill, className) => {
    const html = markup(d, fill);
    expect(html).toContain(className);
    expect(text(html)).toMatch(/Has stems$/);
  });
});
