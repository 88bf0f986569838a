// A Library row's pressable dots, written onto the page by the row itself: a
// keystroke hands the rows in view to other tracks, and writing only what
// changed on each dot costs far less than rendering forty buttons a row
// anew. What each dot shows is worked out apart from the page (dotLooks),
// then written (drawDots).
import { statusLabel } from '../matrix/statusInfo';
import { dotFaceClass, replayLanding } from '../matrix/StatusDot';
import type { CatalogTrack, Platform, TrackStatus } from '../store/catalog/catalogTypes';

export interface RowDotsInput {
  track: CatalogTrack;
  platforms: readonly Platform[];
  groupStarts: ReadonlySet<string>;
  /** The pinned platform: the others' dots fade. */
  pinned: string | null;
  /** The platform whose picker this row's dot opened. */
  pickerPlatform: string | null;
  /** The platforms chosen in the open bulk status popover; null while it is closed. */
  bulkPlatforms: ReadonlySet<string> | null;
  /** The row is selected, so the bulk popover will set its chosen cells. */
  selected: boolean;
}

/** The classes a row gives a platform's cell, pressable or painted: its group's gap, its fade and its bulk mark. */
export function cellClass(platformId: string, input: Pick<RowDotsInput, 'groupStarts' | 'pinned' | 'bulkPlatforms' | 'selected'>): string {
  const chosen = input.bulkPlatforms?.has(platformId) === true;
  return `plat-cell${input.groupStarts.has(platformId) ? ' plat-gap' : ''}${input.pinned !== null && input.pinned !== platformId && !chosen ? ' is-faded' : ''}${
    chosen && input.selected ? ' bulk-col' : ''
  }`;
}

/** A track's status on a platform; a platform it has no row on is not marked. */
export function statusOn(track: CatalogTrack, platformId: string): TrackStatus {
  return track.statusByPlatform[platformId] ?? 'not_marked';
}

/** What one dot shows. */
export interface DotLook {
  platformId: string;
  platformName: string;
  status: TrackStatus;
  /** Its title and accessible name. */
  label: string;
  className: string;
  expanded: boolean;
  /** The changes of status it showed for its track; none for a dot handed to another track. */
  landings: number;
}

/** The looks of the row's dots for `input`, after `drawn`, the looks it showed for the track `drawnTrackId`. */
export function dotLooks(drawn: readonly DotLook[], drawnTrackId: string | null, input: RowDotsInput): DotLook[] {
  const sameTrack = drawnTrackId === input.track.id;
  return input.platforms.map((platform, at) => {
    const status = statusOn(input.track, platform.id);
    const was = drawn[at];
    const same = was !== undefined && was.platformId === platform.id;
    const landings = same && sameTrack ? was.landings + (was.status === status ? 0 : 1) : 0;
    const className = `status-btn ${dotFaceClass(landings)} ${cellClass(platform.id, input)}`;
    // The label is made again only when what it says changed.
    const label = same && was.status === status && was.platformName === platform.name ? was.label : `${platform.name}: ${statusLabel(status)}`;
    return { platformId: platform.id, platformName: platform.name, status, label, className, expanded: input.pickerPlatform === platform.id, landings };
  });
}

/** The dots a row drew: their buttons, what they show and whose they are. */
export interface DrawnDots {
  trackId: string | null;
  looks: readonly DotLook[];
  buttons: readonly HTMLButtonElement[];
}

export const noDots: DrawnDots = { trackId: null, looks: [], buttons: [] };

function newDot(): HTMLButtonElement {
  const button = document.createElement('button');
  button.type = 'button';
  button.setAttribute('aria-haspopup', 'menu');
  return button;
}

/**
 * Writes the dots of `input` into `column` over those `drawn` there, adding
 * or taking away buttons at its end so that there is one a platform, and
 * setting only what changed. A dot whose status changed for the same track
 * plays its landing.
 */
export function drawDots(column: HTMLElement, drawn: DrawnDots, input: RowDotsInput): DrawnDots {
  const looks = dotLooks(drawn.looks, drawn.trackId, input);
  const buttons = drawn.buttons.slice(0, looks.length);
  for (const gone of drawn.buttons.slice(looks.length)) gone.remove();
  looks.forEach((look, at) => {
    let button = buttons[at];
    const was: DotLook | undefined = button ? drawn.looks[at] : undefined;
    if (!button) {
      button = newDot();
      buttons.push(button);
      column.append(button);
    }
    if (was?.platformId !== look.platformId) button.dataset.platform = look.platformId;
    if (was?.status !== look.status) button.dataset.status = look.status;
    if (was?.label !== look.label) {
      button.title = look.label;
      button.setAttribute('aria-label', look.label);
    }
    if (was?.className !== look.className) button.className = look.className;
    if (was?.expanded !== look.expanded) button.setAttribute('aria-expanded', String(look.expanded));
    if (look.landings > (was?.landings ?? 0)) replayLanding(button);
  });
  return { trackId: input.track.id, looks, buttons };
}

/** Takes the drawn dots off the page, for the paint dots that stand in their place. */
export function clearDots(drawn: DrawnDots): DrawnDots {
  for (const button of drawn.buttons) button.remove();
  return noDots;
}
