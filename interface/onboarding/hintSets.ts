// The hint sets of the tour: each step's anchors, side and flags, and which
// set the window shows now.
import { translate } from '../i18n';
import type { HintSetId } from '../store/catalog/onboardingState';

export type HintSide = 'right' | 'left' | 'below' | 'inside';

export interface HintStep {
  id: string;
  anchors: string[];
  side: HintSide;
  /** Left out when its anchor is not there. */
  optional?: boolean;
  /** The anchors' union is cut to this element. */
  clip?: string;
  /** Goes on once a track is opened. */
  waitsForOpenTrack?: boolean;
  /** Lives in the track card: a track is opened first. */
  inCard?: boolean;
  /** Controls the card must not cover while it shows. */
  keepClear?: string[];
  /** Its button shows the Full Catalog. */
  showsCatalog?: boolean;
  title: string;
  text: string;
}

export function hintSteps(set: HintSetId): HintStep[] {
  switch (set) {
    case 'empty':
      return [
        {
          id: 'doors',
          anchors: ['[data-hint="doors"]'],
          side: 'below',
          keepClear: ['.onb-start button'],
          title: translate('Bring your tracks in.'),
          text: translate('Add a track you are writing, folders of music, or a spreadsheet. When your tracks are in, a short tour shows the window.'),
        },
        {
          id: 'add',
          anchors: ['[data-hint="add-track"]'],
          side: 'right',
          title: translate('Add more later.'),
          text: translate('The Add track button is always here. It adds a track by hand, tracks from a folder or another spreadsheet.'),
        },
      ];
    case 'window':
      return [
        {
          id: 'pick-platforms',
          anchors: ['[data-hint="pick-platforms"]'],
          side: 'below',
          optional: true,
          title: translate('Your platforms.'),
          text: translate('Stock sites, libraries, distributors: every place you send tracks. Pick them once. Then each track shows its status on every one.'),
        },
        {
          id: 'lists',
          anchors: ['[data-hint="lists"]'],
          side: 'right',
          title: translate('Your lists.'),
          text: translate('A list is a folder for tracks. Each list has its own platforms. Full Catalog shows all tracks.'),
        },
        {
          id: 'platforms',
          anchors: ['[data-hint="platforms"]'],
          side: 'below',
          title: translate('Your platforms.'),
          text: translate(
            'Each short code is a platform where you upload tracks. Hover over a code to see its full name. You choose the platforms: right-click a list, then Edit list. Or open Settings → Platforms.',
          ),
        },
        {
          id: 'matrix',
          anchors: ['[data-hint="platforms"]', '[data-hint="row-statuses"]'],
          clip: '[data-hint="tracks"]',
          side: 'left',
          title: translate('One row is one track.'),
          text: translate('Each dot is its status on that platform. Click a dot to switch between Live and To upload. Right-click it for any other status.'),
        },
        {
          id: 'open',
          anchors: ['[data-hint="tracks"]'],
          side: 'inside',
          waitsForOpenTrack: true,
          title: translate('Open a track.'),
          text: translate('Click a track’s title to see its card.'),
        },
        {
          id: 'card',
          anchors: ['[data-hint="card"]'],
          side: 'left',
          title: translate('The track card.'),
          text: translate('Everything about one track is here: statuses, releases, metadata, files and codes like ISRC.'),
        },
        {
          id: 'find',
          anchors: ['[data-hint="search"]', '[data-hint="filters"]'],
          side: 'below',
          title: translate('Find tracks.'),
          text: translate('Search looks through everything on a track. Filters show only the tracks you need: by platform, status, year and more.'),
        },
      ];
    case 'board':
      return [
        {
          id: 'board',
          anchors: ['.ip-board .ip-col'],
          side: 'inside',
          title: translate('Your board.'),
          text: translate('Each column is a stage of work. Drag a track to the next column when it moves on. The Stages button changes the columns.'),
        },
        {
          id: 'work',
          anchors: ['[data-hint="card-todo"]', '[data-hint="card-fix"]', '[data-hint="card-files"]'],
          side: 'left',
          inCard: true,
          title: translate('The track card.'),
          text: translate('To-do is what is left to finish. A fix note keeps the exact time in the track. Files shows the project and every version.'),
        },
        {
          id: 'ready',
          anchors: ['[data-hint="mark-ready"]'],
          side: 'left',
          inCard: true,
          title: translate('Mark ready.'),
          text: translate('Press it when the track is finished. The track moves to your catalog. There you mark every platform it goes to.'),
        },
      ];
    case 'ready':
      return [
        {
          id: 'in-catalog',
          anchors: ['.pq-sidebar .pq-catalog'],
          side: 'right',
          showsCatalog: true,
          title: translate('It is in your catalog now.'),
          text: translate('Open Full Catalog to mark where the track goes.'),
        },
      ];
  }
}

export interface HintSituation {
  hintsOn: boolean;
  ready: boolean;
  modalOpen: boolean;
  view: 'lib' | 'wip' | 'rel' | 'dash';
  catalogTracks: number;
  boardTracks: number;
  readyNow: boolean;
  seen: readonly HintSetId[];
}

/** The set the tour shows now, or null for none. */
export function chooseHintSet(situation: HintSituation): HintSetId | null {
  const { hintsOn, ready, modalOpen, view, seen } = situation;
  if (!hintsOn || !ready || modalOpen) return null;
  const unseen = (id: HintSetId) => (seen.includes(id) ? null : id);
  if (view === 'wip') {
    if (situation.readyNow && !seen.includes('ready')) return 'ready';
    return situation.boardTracks > 0 ? unseen('board') : null;
  }
  if (view === 'lib') return unseen(situation.catalogTracks > 0 ? 'window' : 'empty');
  return null;
}
