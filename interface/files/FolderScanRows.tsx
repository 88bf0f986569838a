// The rows of the "Tracks from a folder" window's groups: what was found for
// a track (its roles and folder), a new track's tick and name, and a track
// without files with its folder choice.
import type { ReactNode } from 'react';
import { translate, translatePlural } from '../i18n';
import { findingFolder } from '../scan/findingFiles';
import { baseName, parentDir } from '../scan/paths';
import type { FoundFiles } from '../scan/records';
import { callCommand } from '../shell/host';

/** Folder names the reveal button goes up past, to the track's own folder. */
const RENDER_FOLDERS = new Set([
  'other', 'others', 'render', 'renders', 'export', 'exports', 'master', 'masters', 'stem', 'stems', 'wav', 'final', 'mixdown', 'bounce', 'bounces',
]);

/** The folder to reveal for the files: their folder, up past render and stems folders. */
export function revealFolderOf(files: FoundFiles): string | null {
  let folder = findingFolder(files) ?? (files.projectFile ? parentDir(files.projectFile) : null);
  while (folder && RENDER_FOLDERS.has(baseName(folder).toLowerCase())) {
    const up = parentDir(folder);
    if (up === folder || up === '') break;
    folder = up;
  }
  return folder;
}

/** Reveals the folder; says so when it is gone. */
export function RevealButton({ folder, onFlash }: { folder: string | null; onFlash(message: string): void }) {
  if (!folder) return null;
  return (
    <button
      type="button"
      className="kit-button fscan-small"
      aria-label={translate('Show {name} in folder', { name: baseName(folder) })}
      onClick={() => void callCommand('reveal_path', { path: folder }).catch(() => onFlash(translate('That folder isn’t there any more.')))}
    >
      {translate('Show in folder')}
    </button>
  );
}

function Role({ label, count, found }: { label: string; count?: number; found: boolean }) {
  return (
    <span className={`fscan-role${found ? ' is-found' : ''}`}>
      <span className="fscan-role-name">{label}</span>
      {found ? (
        <span className="fscan-role-count">
          <span aria-hidden="true">✓ </span>
          {count !== undefined && count}
        </span>
      ) : (
        <span className="fscan-role-count">{translate('None')}</span>
      )}
    </span>
  );
}

/** Project, versions and stems with ticks and counts, and the masters when there are any. */
export function Roles({ files }: { files: FoundFiles }) {
  return (
    <div className="fscan-roles">
      <Role label={translate('Project')} found={files.projectFile !== null} />
      <Role label={translate('Versions')} count={files.versions.length} found={files.versions.length > 0} />
      <Role label={translate('Stems')} count={files.stems.length} found={files.stems.length > 0} />
      {files.masters.length > 0 && <Role label={translate('Upload masters')} count={files.masters.length} found />}
    </div>
  );
}

export function FoundRow({ title, files, onFlash, children }: { title: string; files: FoundFiles; onFlash(message: string): void; children?: ReactNode }) {
  return (
    <li className="fscan-row">
      <div className="fscan-row-head">
        <span className="fscan-row-title">{title || translate('Untitled')}</span>
        <RevealButton folder={revealFolderOf(files)} onFlash={onFlash} />
      </div>
      <Roles files={files} />
      {children}
    </li>
  );
}

export interface NewRowProps {
  title: string;
  ticked: boolean;
  files: FoundFiles;
  onTick(on: boolean): void;
  onName(title: string): void;
  onFlash(message: string): void;
  children?: ReactNode;
}

/** A new track: its tick, its name, its folder and roles. */
export function NewTrackRow({ title, ticked, files, onTick, onName, onFlash, children }: NewRowProps) {
  return (
    <li className={`fscan-row${ticked ? ' is-ticked' : ''}`}>
      <div className="fscan-row-head">
        <input type="checkbox" className="fscan-tick-box" aria-label={translate('Add {title}', { title: title || translate('Untitled') })} checked={ticked} onChange={(event) => onTick(event.target.checked)} />
        <input type="text" className="kit-input fscan-name" aria-label={translate('Name for the new track')} value={title} onChange={(event) => onName(event.target.value)} />
        <RevealButton folder={revealFolderOf(files)} onFlash={onFlash} />
      </div>
      <Roles files={files} />
      {children}
    </li>
  );
}

/** "Show {n} more tracks" (or the one track) under a group cut at its limit. */
export function MoreButton({ hidden, onMore }: { hidden: number; onMore(): void }) {
  if (hidden <= 0) return null;
  return (
    <button type="button" className="kit-button fscan-more" onClick={onMore}>
      {translatePlural(hidden, 'Show {n} more track', 'Show {n} more tracks')}
    </button>
  );
}
