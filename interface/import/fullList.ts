// Every target a column can go to, grouped as the popover's full list shows
// them and filtered by its search text.
import { translate } from '../i18n/translate';
import type { ColumnInfo } from './analyseSheet';
import { checkNamedBy, platformNamedBy } from './popoverChoices';
import { statusWordOf } from './statusWords';
import { importTargets, type AliasPlatform, type ImportTarget, type MapContext } from './targets';

export interface ListOption {
  target: ImportTarget;
  label: string;
  hint: string;
}

export interface ListGroup {
  name: string;
  /** What screen readers hear for the group, when not its name. */
  spoken?: string;
  options: ListOption[];
}

/** Text fields that are track fields in the full list. */
const trackFieldIds = new Set(['tags', 'notes', 'desc', 'description']);

const option = (target: ImportTarget, label: string, hint: string): ListOption => ({ target, label, hint });

/**
 * The full list for a column: the marks group first when its samples are all status words, then the
 * catalogue's targets, skip, and the create options named by the search text or else the header.
 * `proposed` are the new platforms the sheet's columns propose.
 */
export function fullListGroups(column: ColumnInfo, context: MapContext, search: string, proposed: readonly AliasPlatform[]): ListGroup[] {
  const header = column.header.trim();
  const headerName = header !== '' ? header : translate('this column');
  const wanted = search.trim().toLowerCase();
  const matches = (text: string) => wanted === '' || text.toLowerCase().includes(wanted);
  const groups: ListGroup[] = [];
  const add = (name: string, options: ListOption[], spoken?: string) => {
    const shown = options.filter((entry) => matches(entry.label));
    if (shown.length > 0) groups.push(spoken ? { name, spoken, options: shown } : { name, options: shown });
  };

  if (column.samples.length > 0 && column.samples.every((sample) => statusWordOf(sample))) {
    const platform = platformNamedBy(headerName, context);
    const check = checkNamedBy(headerName, context);
    add(translate('Marks like these are a platform or a check'), [
      option(platform, translate('Platform “{name}”', { name: headerName }), platform.kind === 'platform' && platform.platformId ? translate('a status per track') : translate('new, a status per track')),
      option(check, translate('Check “{name}”', { name: headerName }), check.kind === 'check' ? translate('a tick box on the track card') : translate('new, a tick box on the track card')),
    ], translate('This column is a platform or a check'));
  }
  add(
    translate('Track fields'),
    importTargets.map((target) => option({ kind: 'track', key: target.key }, target.label(), target.hint())),
  );
  add(
    translate('Vocabularies'),
    context.vocabLists.map((list) => option({ kind: 'vocab', listId: list.id }, list.name, translate('chips, split on commas'))),
  );
  add(
    translate('Text fields'),
    context.textFields.filter((field) => !trackFieldIds.has(field.id)).map((field) => option({ kind: 'field', fieldId: field.id }, field.name, translate('your field'))),
  );
  add(
    translate('Checks'),
    (context.checks ?? []).map((check) => option({ kind: 'check', checkId: check.id }, check.name, translate('a tick box on the track card'))),
  );
  add(translate('Platforms'), [
    option({ kind: 'platformList', assumed: 'uploaded' }, translate('Platforms list'), translate('a cell names several platforms')),
    ...context.platforms.map((platform) => option({ kind: 'platform', name: platform.name, platformId: platform.id }, platform.name, translate('status per track'))),
  ]);
  const named: AliasPlatform[] = [...context.platforms.map((platform) => ({ name: platform.name, platformId: platform.id })), ...proposed];
  add(
    translate('Names on platforms'),
    named.map((platform) => option({ kind: 'alias', ...platform }, translate('Name on {names}', { names: platform.name }), translate('title as that site knows it'))),
  );
  add('', [option({ kind: 'skip' }, translate('Skip this column'), translate('nothing is imported'))]);
  const name = search.trim() !== '' ? search.trim() : headerName;
  groups.push({
    name: translate('Create'),
    options: [
      option({ kind: 'newField', name }, translate('New text field “{name}”', { name }), translate('free text on every track')),
      option({ kind: 'newVocab', name }, translate('New vocabulary “{name}”', { name }), translate('chips you pick from a list')),
      option({ kind: 'newCheck', name }, translate('New check “{name}”', { name }), translate('a tick box on the track card')),
      option({ kind: 'platform', name, platformId: null }, translate('New platform “{name}”', { name }), translate('a site you distribute to')),
    ],
  });
  return groups;
}
