// The box that says which other tracks carry the track's title or one of its
// other names, or that the user kept those duplicates.
import { translate } from '../i18n/translate';
import {
  duplicateNameGroups,
  groupsOfTrackIn,
  isDuplicateGroupKept,
  nameEntryOf,
  sameName,
  sharedNamesOfTrack,
  unkeepDuplicateGroups,
  type KeptDuplicates,
  type NameOfTrack,
} from '../duplicates/duplicateNames';
import { saveKeptDuplicates } from '../duplicates/keptDuplicates';
import { trackBriefText, type TrackBrief } from '../fields/trackBrief';
import type { NameEntry } from '../store/catalog/catalogTypes';

export interface NameConflictProps {
  trackId: string;
  typedTitle: string;
  storedTitle: string;
  nameEntries: readonly NameEntry[];
  kept: KeptDuplicates;
  briefOf(id: string): TrackBrief | null;
  onOpenTrack(id: string): void;
  toast(text: string): void;
}

export function NameConflict({ trackId, typedTitle, storedTitle, nameEntries, kept, briefOf, onOpenTrack, toast }: NameConflictProps) {
  // The typed title stands for the stored one.
  const names = sharedNamesOfTrack(trackId, nameEntries, typedTitle);
  if (names.length === 0) return null;
  const groups = groupsOfTrackIn(trackId, nameEntries);
  const keptAll = groups.length > 0 && groups.every((group) => isDuplicateGroupKept(group, kept)) && typedTitle.trim() === storedTitle.trim();
  const titleName = names.find((named) => sameName(named.name, typedTitle));
  const others = names.filter((named) => named !== titleName);

  const showAgain = () => {
    saveKeptDuplicates(unkeepDuplicateGroups(kept, groups.map((group) => group.key), duplicateNameGroups(nameEntries)));
    toast(translate('Back among the new duplicates.'));
  };

  const links = (named: NameOfTrack) => (
    <ul className="card-conflict-tracks">
      {named.otherIds.map((id) => {
        const brief = briefOf(id);
        const other = nameEntryOf(nameEntries, id);
        const title = other?.title.trim() ?? id;
        const briefText = brief ? trackBriefText(brief) : '';
        const base = sameName(title, typedTitle) && briefText !== '' ? briefText : briefText === '' ? title : `${title} — ${briefText}`;
        const former = other?.pastNames.some((past) => sameName(past, named.name)) ?? false;
        return (
          <li key={id}>
            <button type="button" className="kit-link card-conflict-link" onClick={() => onOpenTrack(id)}>
              <span className="kit-swatch kit-swatch-circle" style={{ background: brief?.listColor ?? undefined }} aria-hidden="true" />
              {former ? translate('{base} · former name', { base }) : base}
            </button>
          </li>
        );
      })}
    </ul>
  );

  return (
    <div className={`card-conflict${keptAll ? ' is-kept' : ''}`} role="note">
      <div className="card-conflict-head">
        <strong>{keptAll ? translate('Kept duplicate') : translate('Name conflict')}</strong>
        {keptAll && (
          <button type="button" className="kit-button" onClick={showAgain}>
            {translate('Show again')}
          </button>
        )}
      </div>
      {titleName && (
        <>
          <div className="card-conflict-label">{translate('Same name as:')}</div>
          {links(titleName)}
        </>
      )}
      {others.map((named) => (
        <div key={named.name}>
          <div className="card-conflict-label">
            {named.former
              ? translate('“{name}” — a former name of this track — is also used by:', { name: named.name })
              : translate('“{name}” is also used by:', { name: named.name })}
          </div>
          {links(named)}
        </div>
      ))}
    </div>
  );
}
