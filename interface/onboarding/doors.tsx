// The three ways to start, as the setup asks them and the start screen offers them.
import { translate } from '../i18n';

export type Door = 'scratch' | 'folder' | 'import';

export interface DoorTexts {
  id: Door;
  question: string;
  action: string;
  nextStep: string;
  lead: string | null;
  description: string;
}

export function doorTexts(): DoorTexts[] {
  return [
    {
      id: 'scratch',
      question: translate("A track I'm writing"),
      action: translate("Add a track I'm writing"),
      nextStep: translate('Next: a working title.'),
      lead: translate('A working title is enough.'),
      description: translate('The track goes on your board.'),
    },
    {
      id: 'folder',
      question: translate('Folders of music'),
      action: translate('Add folders of music'),
      nextStep: translate('Next: choose a folder.'),
      lead: null,
      description: translate('quillmar lists the tracks it finds. Nothing is moved or renamed.'),
    },
    {
      id: 'import',
      question: translate('A spreadsheet of my tracks'),
      action: translate('Import a spreadsheet'),
      nextStep: translate('Next: choose the file.'),
      lead: translate('Google Sheets or Excel.'),
      description: translate('You see the result before anything is saved.'),
    },
  ];
}

const DOOR_PATHS: Record<Door, string> = {
  folder: 'M2.5 4.5h4l1.5 1.5h5.5v6.5h-11z',
  scratch: 'M8 3v10M3 8h10',
  import: 'M8 2.5v7M5 6.5l3 3 3-3M2.5 9.5v3.5h11V9.5',
};

export function DoorIcon({ door }: { door: Door }) {
  return (
    <svg className="onb-door-icon" viewBox="0 0 16 16" aria-hidden="true">
      <path d={DOOR_PATHS[door]} />
    </svg>
  );
}
