// What a new catalogue's board starts with: six stages and three to-do
// templates, written in the interface language of the moment and shown in
// the current one while their text is still the seeded one.
import { formatLanguage } from '../../format/formatLanguage';
import { translate } from '../../i18n/translate';
import { defaultStages } from './stageNames';

export interface BoardDefaults {
  stages: Array<{ name: string; color: number }>;
  templates: Array<{ id: string; name: string; items: Array<{ id: string; text: string }> }>;
}

const STAGE_COLOURS: Readonly<Record<string, number>> = {
  Idea: 7,
  Writing: 9,
  Arrangement: 10,
  Mix: 11,
  Master: 2,
  'Waiting for feedback': 0,
};

export const TEMPLATE_ID_PREFIX = 'seed-template-';

const SEEDED_TEMPLATES: ReadonlyArray<{ name: string; items: readonly string[] }> = [
  { name: 'Mix checks', items: ['Check levels', 'Check mono', 'Leave headroom', 'Check phase', 'Compare with reference'] },
  { name: 'Stock versions', items: ['Main', '60 sec', '30 sec', '15 sec', 'Loop version', 'Stems'] },
  { name: 'Before Mark ready', items: ['Final title', 'BPM and key', 'Render WAV', 'Render MP3 preview'] },
];

const seededTemplateId = (number: number) => `${TEMPLATE_ID_PREFIX}${number}`;
const seededItemId = (template: number, item: number) => `${seededTemplateId(template)}-item-${item}`;

/** The defaults in the interface language. */
export function defaultBoardSetup(): BoardDefaults {
  return {
    stages: defaultStages.map((stage) => ({ name: stage.name(), color: STAGE_COLOURS[stage.english] ?? 0 })),
    templates: SEEDED_TEMPLATES.map((template, at) => ({
      id: seededTemplateId(at + 1),
      name: translate(template.name),
      items: template.items.map((text, item) => ({ id: seededItemId(at + 1, item + 1), text: translate(text) })),
    })),
  };
}

const russian = formatLanguage('ru');

/** The English text a seeded row's id was written with, if the id is a seeded one. */
function seededText(id: string): string | null {
  const match = /^seed-template-(\d+)(?:-item-(\d+))?$/.exec(id);
  if (!match) return null;
  const template = SEEDED_TEMPLATES[Number(match[1]) - 1];
  if (!template) return null;
  return match[2] === undefined ? template.name : (template.items[Number(match[2]) - 1] ?? null);
}

/** A template's or template item's text as shown: a seeded text still as seeded appears in the current language. */
export function templateDisplayText(id: string, text: string): string {
  const english = seededText(id);
  if (english === null) return text;
  return text === english || text === russian.translate(english) ? translate(english) : text;
}
