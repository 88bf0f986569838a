// The folder window's tabs, one a group with its count, and the notes under
// them: tracks already linked, folders not connected, files that are not music.
import { joinList, translate, translatePlural } from '../i18n';
import { checkGroupLabel } from '../scan/labels';
import type { ScanGroup } from '../window/dialogs';
import type { GroupCounts } from './folderScanGroups';

/** The name a group's tab and panel show. */
export function groupLabel(name: ScanGroup): string {
  return {
    ready: translate('Ready'),
    check: checkGroupLabel(),
    new: translate('New tracks'),
    norender: translate('No render'),
    nofiles: translate('No files'),
    notmusic: translate('Not music'),
  }[name];
}

export interface FolderScanTabsProps {
  groups: GroupCounts;
  group: ScanGroup;
  linked: number;
  /** Display names of music folders not connected. */
  off: readonly string[];
  onGroup(name: ScanGroup): void;
}

export function FolderScanTabs({ groups, group, linked, off, onGroup }: FolderScanTabsProps) {
  const notMusic = groups.counts.notmusic;
  return (
    <>
      <div className="fscan-tabs" role="tablist" aria-label={translate('What quillmar found')}>
        {groups.visible.map((name) => (
          <button
            key={name}
            type="button"
            role="tab"
            className={`fscan-tab${name === group ? ' is-on' : ''}`}
            aria-selected={name === group}
            onClick={() => onGroup(name)}
          >
            {(name === 'ready' || (name === 'check' && groups.asks) || name === 'new') && <span className={`fscan-dot is-${name === 'ready' ? 'ok' : name === 'check' ? 'ask' : 'new'}`} aria-hidden="true" />}
            <span>{groupLabel(name)}</span>
            <span className="fscan-tab-count">{groups.counts[name]}</span>
          </button>
        ))}
      </div>
      <div className="fscan-notes">
        {linked > 0 && <p>{translate('Already linked: {n}', { n: linked })}</p>}
        {off.length > 0 && (
          <p>{off.length === 1 ? translate('{names} is not connected.', { names: off[0] }) : translate('{names} are not connected.', { names: joinList(off) })}</p>
        )}
        {notMusic > 0 && group !== 'notmusic' && (
          <p>
            {translatePlural(notMusic, '{n} file is not music.', '{n} files are not music.')}{' '}
            <button type="button" className="fscan-link" onClick={() => onGroup('notmusic')}>
              {translate('Why?')}
            </button>
          </p>
        )}
      </div>
    </>
  );
}
