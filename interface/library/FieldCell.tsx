// One field column's cell of a track row.
import { PathCell } from '../card/files/PathCell';
import { pathCellInfo } from '../card/files/pathCellInfo';
import { cachedPlaces } from '../store/files/places';
import type { FieldRecord } from '../fields/placement';
import { checkIdOf, isCheckId } from '../fields/checks';
import { translate } from '../i18n';
import type { CatalogTrack } from '../store/catalog/catalogTypes';
import type { ColumnLayout } from './columns/columnKinds';

function Dash() {
  return <span className="field-dash">—</span>;
}

function Mark({ label, glyph }: { label: string; glyph: string }) {
  return (
    <span className="field-mark" role="img" aria-label={label} title={label}>
      {glyph}
    </span>
  );
}

const trimmed = (text: string | null | undefined) => (text ?? '').trim();

function content(track: CatalogTrack, field: FieldRecord, brushOn: boolean) {
  const { key } = field;
  if (isCheckId(key)) return (track.attributes[checkIdOf(key)]?.length ?? 0) > 0 ? <Mark label={translate('Done')} glyph="✓" /> : null;
  if (key.startsWith('attr:')) {
    const values = (track.attributes[key.slice(5)] ?? []).filter((value) => value.trim() !== '').join(', ');
    return values === '' ? null : <span className="field-text" title={values}>{values}</span>;
  }
  switch (key) {
    case 'genresub': {
      const text = [track.genre, track.subgenre].map(trimmed).filter((value) => value !== '').join(' / ');
      return text === '' ? null : <span className="field-text" title={text}>{text}</span>;
    }
    case 'bpm':
    case 'musicalKey':
    case 'mood': {
      const text = trimmed(track[key]);
      return text === '' ? null : <span className="field-text">{text}</span>;
    }
    case 'usecase': {
      const text = trimmed(track.theme);
      return text === '' ? null : <span className="field-text">{text}</span>;
    }
    case 'tags':
      return track.tagCount > 0 ? <span className="field-count">{track.tagCount}</span> : null;
    case 'versions':
      return track.versionCount > 0 ? <span className="field-count">{track.versionCount}</span> : null;
    case 'codes': {
      const codes = [
        ['ISRC', trimmed(track.isrc)],
        ['ISWC', trimmed(track.iswc)],
      ].filter(([, code]) => code !== '');
      return codes.length === 0 ? null : <Mark label={codes.map(([name, code]) => `${name} ${code}`).join(' · ')} glyph="✓" />;
    }
    case 'stems':
      return track.stems ? <Mark label={translate('Has stems')} glyph="◆" /> : null;
    case 'notes':
      return track.hasNotes ? <Mark label={translate('Has notes')} glyph="≡" /> : null;
    case 'desc':
      return track.hasDescription ? <Mark label={translate('Has description')} glyph="¶" /> : null;
    case 'projectFolder':
    case 'projectFile':
    case 'versionsFolder': {
      const info = pathCellInfo(key, track, cachedPlaces());
      return info && <PathCell info={info} brushOn={brushOn} />;
    }
    default:
      return null;
  }
}

export function FieldCell({ track, field, layout, entered, brushOn }: { track: CatalogTrack; field: FieldRecord; layout: ColumnLayout | undefined; entered: boolean; brushOn: boolean }) {
  return (
    <div className={`track-cell ${layout?.className ?? ''}${entered ? ' cell-enter' : ''}`} style={layout?.style} role="cell" data-col={field.key}>
      {content(track, field, brushOn) ?? <Dash />}
    </div>
  );
}
