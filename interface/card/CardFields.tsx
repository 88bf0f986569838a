// One field of the card, by its key: the picker, input, text box, tag line,
// codes, check or status rows it renders, inside its `FieldRow`.
import type { ReactNode } from 'react';
import { inSentence } from '../format/inSentence';
import { translate } from '../i18n/translate';
import { AutoText } from '../kit/AutoText';
import { CopyButton } from '../kit/CopyButton';
import { FieldRow } from '../kit/FieldRow';
import { MatchOverlay } from '../kit/MatchOverlay';
import { copyText } from '../kit/copyText';
import { useHeldValue, useInlineEdit } from '../kit/useInlineEdit';
import { ATTRIBUTE_PREFIX } from '../fields/fieldKeys';
import { checkIdOf, isCheckId } from '../fields/checks';
import type { FieldRecord } from '../fields/placement';
import type { TextField } from '../fields/textFields';
import { isCategory, type Vocabulary } from '../fields/vocabularies';
import type { TrackDetail } from '../store/catalog/catalogTypes';
import { bpmTyped, KEY_LIMIT, splitCommaList } from './cardRules';
import type { CardLibrary } from './cardLibrary';
import type { CardTrackData } from './useCardData';
import type { CardEdits, CategoryId } from './useCardEdits';
import { composeTagLine, LEFT_OUT_ATTRIBUTE } from './tagLine';
import { TagLine } from './TagLine';
import { ValuePicker } from './ValuePicker';
import { StemsZone, treeShowsStemsSwitch } from './files/StemsZone';
import { useSavedToggle, type SavedToggle } from './useSavedToggle';

export interface FieldContext {
  detail: TrackDetail;
  track: CardTrackData;
  library: CardLibrary | null;
  fieldsRev: number;
  vocabularies: readonly Vocabulary[];
  textFields: readonly TextField[];
  fillOn: boolean;
  edits: CardEdits;
  toast(text: string): void;
  onFindByCategory?(vocabularyId: string, value: string): void;
  /** What the card itself renders for the platforms, versions and stems fields. */
  platforms: ReactNode;
  files: ReactNode;
  /** The "Has stems" switch, and whether the files tree draws it. */
  stems: SavedToggle;
  stemsInTree: boolean;
}

const CATEGORY_COLUMN: Readonly<Record<string, CategoryId>> = { genre: 'genre', subgenre: 'subgenre', mood: 'mood', theme: 'theme' };

/** Whether the field renders anything at all on this card. */
export function fieldRenders(field: FieldRecord, context: Pick<FieldContext, 'vocabularies' | 'textFields' | 'platforms' | 'files'>): boolean {
  switch (field.key) {
    case 'notes':
    case 'projectFolder':
    case 'projectFile':
    case 'versionsFolder':
      return false;
    case 'platforms':
      return context.platforms !== null;
    case 'versions':
    case 'stems':
      return context.files !== null || field.key === 'stems';
    case 'genresub':
      return ['genre', 'subgenre'].some((id) => context.vocabularies.find((vocabulary) => vocabulary.id === id)?.enabled);
    default:
      return true;
  }
}

function valuesOf(context: FieldContext, vocabularyId: string): string[] {
  const column = CATEGORY_COLUMN[vocabularyId];
  return column ? splitCommaList(context.detail[column]) : (context.track.attributes[vocabularyId] ?? []);
}

export function CardField({ field, context }: { field: FieldRecord; context: FieldContext }) {
  const { key } = field;
  if (key === 'platforms') return <>{context.platforms}</>;
  if (key === 'versions') return <>{context.files}</>;
  if (key === 'stems') return <StemsRow field={field} context={context} />;
  if (key === 'genresub') {
    return (
      <>
        {['genre', 'subgenre'].map((id) => {
          const vocabulary = context.vocabularies.find((candidate) => candidate.id === id);
          return vocabulary?.enabled ? <VocabularyRow key={id} vocabulary={vocabulary} context={context} /> : null;
        })}
      </>
    );
  }
  if (key === 'mood' || key === 'usecase') {
    const vocabulary = context.vocabularies.find((candidate) => candidate.id === (key === 'mood' ? 'mood' : 'theme'));
    return vocabulary ? <VocabularyRow vocabulary={vocabulary} context={context} /> : null;
  }
  if (key === 'bpm' || key === 'musicalKey') return <ScalarRow field={field} context={context} />;
  if (key === 'tags') return <TagsRow field={field} context={context} />;
  if (key === 'desc') return <DescriptionRow field={field} context={context} />;
  if (key === 'codes') return <CodesRows context={context} />;
  if (isCheckId(key)) return <CheckRow field={field} context={context} />;
  if (key.startsWith(ATTRIBUTE_PREFIX)) {
    const id = key.slice(ATTRIBUTE_PREFIX.length);
    const vocabulary = context.vocabularies.find((candidate) => candidate.id === id);
    if (vocabulary) return <VocabularyRow vocabulary={vocabulary} context={context} />;
    if (context.textFields.some((candidate) => candidate.id === id)) return <OwnTextRow field={field} id={id} context={context} />;
  }
  return null;
}

function VocabularyRow({ vocabulary, context }: { vocabulary: Vocabulary; context: FieldContext }) {
  const picked = useHeldValue(valuesOf(context, vocabulary.id));
  const values = picked.value;
  const category = isCategory(vocabulary.id);
  const inUse = category ? (context.library?.fieldValues[CATEGORY_COLUMN[vocabulary.id]] ?? []) : (context.library?.attributeValues[vocabulary.id] ?? []);
  const key = category ? vocabulary.id : `${ATTRIBUTE_PREFIX}${vocabulary.id}`;

  // The pick shows at once; then what was stored, or what was there when the save failed.
  const change = (next: string[]) =>
    picked.hold(
      next,
      category
        ? context.edits.saveCategory(CATEGORY_COLUMN[vocabulary.id], vocabulary.name, next)
        : context.edits.saveAttribute(vocabulary.id, vocabulary.name, next),
    );

  return (
    <FieldRow
      label={vocabulary.name}
      align="start"
      copyValue={values.join(', ')}
      onCopy={() => void copyText(values.join(', '), vocabulary.name, context.toast)}
      onClear={() => void context.edits.clearField(key, vocabulary.name, 'vocab')}
    >
      <ValuePicker
        vocabularyId={vocabulary.id}
        label={vocabulary.name}
        values={values}
        inUse={inUse}
        fieldsRev={context.fieldsRev}
        onChange={change}
        onFind={category && context.onFindByCategory ? (value) => context.onFindByCategory?.(vocabulary.id, value) : undefined}
        onCopy={(value) => void copyText(value, vocabulary.name, context.toast)}
      />
    </FieldRow>
  );
}

function ScalarRow({ field, context }: { field: FieldRecord; context: FieldContext }) {
  const isBpm = field.key === 'bpm';
  const stored = (isBpm ? context.detail.bpm : context.detail.musicalKey) ?? '';
  const edit = useInlineEdit({ stored, save: (text) => context.edits.saveBasic(isBpm ? 'bpm' : 'musicalKey', isBpm ? text : text.trim()) });
  const copy = () => void copyText(stored, field.name, context.toast);
  return (
    <FieldRow label={field.name} copyValue={stored} onCopy={copy} onClear={() => void context.edits.clearField(field.key, field.name)}>
      {context.fillOn ? (
        <span className="card-plain" data-fill={stored}>
          {stored}
        </span>
      ) : (
        <input
          className="kit-input card-scalar"
          value={edit.value}
          placeholder={isBpm ? translate('Add BPM, e.g. 120…') : translate('Add key…')}
          aria-label={field.name}
          maxLength={isBpm ? undefined : KEY_LIMIT}
          inputMode={isBpm ? 'numeric' : undefined}
          onChange={(event) => edit.change(isBpm ? bpmTyped(event.target.value) : event.target.value.slice(0, KEY_LIMIT))}
          onKeyDown={edit.onKeyDown}
          onBlur={edit.leave}
        />
      )}
      {!context.fillOn && <MatchOverlay value={edit.value} />}
    </FieldRow>
  );
}

function TagsRow({ field, context }: { field: FieldRecord; context: FieldContext }) {
  const values: Record<string, string[]> = {};
  for (const vocabulary of context.vocabularies) values[vocabulary.id] = valuesOf(context, vocabulary.id);
  const leftOut = context.track.attributes[LEFT_OUT_ATTRIBUTE] ?? [];
  const line = composeTagLine({ values, ownTags: context.track.tags, leftOut });
  const count = line.words.filter((word) => !word.off).length;
  const nameOf = (id: string) => context.vocabularies.find((vocabulary) => vocabulary.id === id)?.name ?? id;
  return (
    <FieldRow
      label={field.name}
      labelNote={String(count)}
      align="start"
      copyValue={line.text}
      onCopy={() => void copyText(line.text, field.name, context.toast)}
      onClear={() => void context.edits.clearField('tags', field.name)}
    >
      {context.fillOn ? (
        <div className="card-plain card-tagline-full" data-fill={line.text}>
          {line.text}
        </div>
      ) : (
        <TagLine
          values={values}
          ownTags={context.track.tags}
          leftOut={leftOut}
          label={field.name}
          graph={context.library?.graph ?? null}
          vocabularyName={nameOf}
          onCommitTags={(tags) => context.edits.saveTags(field.name, tags)}
          onLeftOut={(words) => void context.edits.saveLeftOut(field.name, words)}
          toast={context.toast}
        />
      )}
    </FieldRow>
  );
}

/** A growing text box saved on leaving it when its trimmed text changed. */
function TextBox({
  stored,
  placeholder,
  label,
  minHeight,
  corner,
  onSave,
}: {
  stored: string;
  placeholder: string;
  label: string;
  minHeight?: number;
  corner?: ReactNode;
  onSave(text: string): Promise<unknown>;
}) {
  const edit = useInlineEdit({ stored, save: onSave, multiline: true });
  return (
    <AutoText
      value={edit.value}
      onChange={edit.change}
      onBlur={edit.leave}
      onKeyDown={edit.onKeyDown}
      placeholder={placeholder}
      ariaLabel={label}
      minHeight={minHeight}
      corner={corner}
    />
  );
}

function DescriptionRow({ field, context }: { field: FieldRecord; context: FieldContext }) {
  const stored = context.detail.description ?? '';
  return (
    <FieldRow
      label={field.name}
      align="start"
      copyValue={stored}
      onCopy={() => void copyText(stored, field.name, context.toast)}
      onClear={() => void context.edits.clearField('desc', field.name)}
    >
      {context.fillOn ? (
        <div className="card-plain" data-fill={stored}>
          {stored}
        </div>
      ) : (
        <TextBox
          stored={stored}
          placeholder={translate('Add a description…')}
          label={field.name}
          minHeight={52}
          corner={<CopyButton className="card-corner-copy" variant="icon" value={stored} label={field.name} message={context.toast} />}
          onSave={(text) => context.edits.saveText('description', field.name, text)}
        />
      )}
    </FieldRow>
  );
}

export function NotesRow({ name, context }: { name: string; context: FieldContext }) {
  const stored = context.detail.notes ?? '';
  return (
    <FieldRow label={name} align="start" copyValue={stored} onCopy={() => void copyText(stored, name, context.toast)} onClear={() => void context.edits.clearField('notes', name)}>
      <TextBox stored={stored} placeholder={translate('Add a note…')} label={name} onSave={(text) => context.edits.saveText('notes', name, text)} />
    </FieldRow>
  );
}

function OwnTextRow({ field, id, context }: { field: FieldRecord; id: string; context: FieldContext }) {
  const stored = context.track.attributes[id]?.[0] ?? '';
  return (
    <FieldRow
      label={field.name}
      align="start"
      copyValue={stored}
      onCopy={() => void copyText(stored, field.name, context.toast)}
      onClear={() => void context.edits.clearField(field.key, field.name, 'text')}
    >
      {context.fillOn ? (
        <div className="card-plain" data-fill={stored}>
          {stored}
        </div>
      ) : (
        <TextBox
          stored={stored}
          placeholder={translate('Add {name}…', { name: inSentence(field.name) })}
          label={field.name}
          onSave={(text) => context.edits.saveOwnText(id, field.name, text)}
        />
      )}
    </FieldRow>
  );
}

function CodesRows({ context }: { context: FieldContext }) {
  return (
    <>
      {(['isrc', 'iswc'] as const).map((code) => (
        <CodeRow key={code} code={code} context={context} />
      ))}
    </>
  );
}

function CodeRow({ code, context }: { code: 'isrc' | 'iswc'; context: FieldContext }) {
  const name = code === 'isrc' ? 'ISRC' : 'ISWC';
  const stored = context.detail[code] ?? '';
  const edit = useInlineEdit({
    stored,
    save: (text) => context.edits.saveCodes(code === 'isrc' ? { isrc: text, iswc: context.detail.iswc ?? '' } : { isrc: context.detail.isrc ?? '', iswc: text }),
  });
  return (
    <FieldRow label={name} copyValue={stored} onCopy={() => void copyText(stored, name, context.toast)} onClear={() => void context.edits.clearField(code, name)}>
      {context.fillOn ? (
        <span className="card-plain" data-fill={stored}>
          {stored}
        </span>
      ) : (
        <span className="card-code">
          <input
            className="kit-input card-code-input"
            value={edit.value}
            aria-label={name}
            onChange={(event) => edit.change(event.target.value)}
            onKeyDown={edit.onKeyDown}
            onBlur={edit.leave}
          />
          <MatchOverlay value={edit.value} mode="any" />
          <CopyButton variant="icon" value={stored} label={name} message={context.toast} />
        </span>
      )}
    </FieldRow>
  );
}

/** A box saved at once; the shown state goes back when the save fails. Its row copies the "on" text and clears to off. */
function ToggleRow({
  label,
  stored,
  texts,
  onSave,
  onCopy,
  onClear,
}: {
  label: string;
  stored: boolean;
  texts: [on: string, off: string];
  onSave(on: boolean): Promise<boolean>;
  onCopy(text: string): void;
  onClear(): void;
}) {
  const toggle = useSavedToggle(stored, onSave);
  const value = stored ? texts[0] : '';
  return (
    <FieldRow label={label} copyValue={value} noFill onCopy={() => onCopy(value)} onClear={onClear}>
      <label className="card-check">
        <input type="checkbox" checked={toggle.on} onChange={(event) => toggle.change(event.target.checked)} />
        <span>{toggle.on ? texts[0] : texts[1]}</span>
      </label>
    </FieldRow>
  );
}

function CheckRow({ field, context }: { field: FieldRecord; context: FieldContext }) {
  const checkId = checkIdOf(field.key);
  return (
    <ToggleRow
      label={field.name}
      stored={(context.track.attributes[checkId]?.length ?? 0) > 0}
      texts={[translate('Done'), translate('Not yet')]}
      onSave={(done) => context.edits.saveCheck(checkId, field.name, done)}
      onCopy={(text) => void copyText(text, field.name, context.toast)}
      onClear={() => void context.edits.clearField(field.key, field.name)}
    />
  );
}

function StemsRow({ field, context }: { field: FieldRecord; context: FieldContext }) {
  // The files tree holds the switch when versions and stems share a zone.
  if (context.stemsInTree && treeShowsStemsSwitch(context.detail, context.track.versions)) return null;
  return <StemsZone detail={context.detail} checked={context.stems.on} onToggle={context.stems.change} label={field.name} fill={context.fillOn} />;
}
