// Adding one track by hand: a working title, where it goes (a stage of the
// board, or straight into the catalogue with a number), its list and date.
import { useEffect, useMemo, useRef, useState, type MouseEvent } from 'react';
import { trackBriefLookup, trackBriefText } from '../../fields/trackBrief';
import { listColorOf } from '../../fields/listColours';
import { translate } from '../../i18n';
import { useContextMenu } from '../../kit/ContextMenu';
import { DialogFrame, DialogTitle } from '../../kit/DialogFrame';
import { DatePicker } from '../../kit/DatePicker';
import type { PartialDate } from '../../format/partialDate';
import { SEPARATOR, type MenuItem } from '../../kit/menuItems';
import { useLeaveGuard } from '../../kit/useLeaveGuard';
import type { NamedTrack } from '../../store/catalog/nameIndex';
import type { CatalogList, CatalogTrack } from '../../store/catalog/catalogTypes';
import type { CatalogDb } from '../../store/db/catalogDb';
import type { Stage } from '../../store/tracks/board';
import { nextCatalogNo } from '../../store/tracks/catalogNo';
import { todayIso } from '../../store/tracks/dates';
import { createTrack } from '../../store/tracks/tracks';
import { stageDisplayName } from '../../store/tracks/stageNames';
import { initialDestination, initialList, takenBy, takenHint, type AddDestination, type AddOrigin } from './addTrackRules';
import './addTrack.css';

const MENU_GAP_PX = 4;

export interface AddTrackDialogProps {
  db: CatalogDb;
  lists: readonly CatalogList[];
  stages: readonly Stage[];
  tracks: readonly CatalogTrack[];
  nameIndex: ReadonlyMap<string, readonly NamedTrack[]>;
  defaultList: string | null;
  targetStage: string | null;
  origin: AddOrigin;
  onAdded(trackId: string, stage: 'catalog' | 'in_progress', listId: string | null): void;
  onClose(): void;
}

function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export function AddTrackDialog(props: AddTrackDialogProps) {
  const { db, lists, stages } = props;
  const [title, setTitle] = useState('');
  const [destination, setDestination] = useState<AddDestination>(() => initialDestination(stages, props.targetStage, props.origin));
  const [listId, setListId] = useState<string | null>(() => initialList(lists, props.defaultList, props.origin));
  const [date, setDate] = useState<PartialDate | null>(() => ({ iso: todayIso(), precision: 'day' }));
  const [number, setNumber] = useState<string | null>(null);
  const [suggested, setSuggested] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const titleInput = useRef<HTMLInputElement>(null);
  const menuOpen = useRef(false);
  const dateOpen = useRef(false);
  const openMenu = useContextMenu();
  const initialListId = useRef(listId);

  const readSuggestion = () => void nextCatalogNo(db).then(setSuggested, () => setSuggested(null));
  useEffect(readSuggestion, [db]);

  const briefOf = useMemo(() => {
    const lookup = trackBriefLookup(props.tracks, lists);
    return (id: string) => {
      const brief = lookup(id);
      return brief ? trackBriefText(brief) : null;
    };
  }, [props.tracks, lists]);
  const trimmed = title.trim();
  const matches = trimmed === '' ? [] : takenBy(props.nameIndex, trimmed, destination);
  const hint = takenHint(matches, trimmed, briefOf);

  const { requestClose, nudging, nudge } = useLeaveGuard({
    dirty: trimmed !== '',
    busy,
    title: translate('Leave without adding?'),
    message: translate('The track you typed here is not added.'),
    note: translate('Nothing else in your catalog changes.'),
    confirmLabel: translate('Discard'),
    cancelLabel: translate('Keep typing'),
    close: props.onClose,
  });

  const add = async () => {
    if (trimmed === '' || busy) return;
    setBusy(true);
    setFailure(null);
    const toCatalog = destination.kind === 'catalog';
    try {
      const id = await createTrack(db, {
        title: trimmed,
        listId,
        catalogDate: date?.iso ?? null,
        datePrecision: date?.precision ?? null,
        stage: toCatalog ? 'catalog' : 'in_progress',
        catalogNo: toCatalog ? (number ?? suggested ?? '') : null,
        wipStageId: destination.kind === 'stage' ? destination.stageId : null,
      });
      props.onAdded(id, toCatalog ? 'catalog' : 'in_progress', listId);
      props.onClose();
    } catch (error) {
      setFailure(translate('Couldn’t save track — {err}', { err: errorText(error) }));
    } finally {
      setBusy(false);
    }
  };

  const showPillMenu = (event: MouseEvent<HTMLButtonElement>, items: MenuItem[]) => {
    const box = event.currentTarget.getBoundingClientRect();
    menuOpen.current = true;
    openMenu(
      { clientX: box.left, clientY: box.bottom + MENU_GAP_PX },
      {
        items,
        opener: event.currentTarget,
        onClose: () => {
          menuOpen.current = false;
          requestAnimationFrame(() => {
            if (!document.activeElement || document.activeElement === document.body) titleInput.current?.focus();
          });
        },
      },
    );
  };

  const stageName = (id: string | null) => stageDisplayName(stages.find((stage) => stage.id === id)?.name ?? '');
  const destinationLabel = destination.kind === 'catalog' ? translate('Catalog') : stages.length === 0 ? translate('In progress') : stageName(destination.stageId);
  const destinationLabels = [translate('Catalog'), translate('In progress'), ...stages.map((stage) => stageDisplayName(stage.name))];
  const destinationItems: MenuItem[] = [
    ...stages.map((stage) => ({
      id: `stage-${stage.id}`,
      label: stageDisplayName(stage.name),
      checked: destination.kind === 'stage' && destination.stageId === stage.id,
      swatch: { shape: 'circle' as const, color: stage.color ? `var(--stage-${stage.color})` : null },
      onSelect: () => setDestination({ kind: 'stage', stageId: stage.id }),
    })),
    ...(stages.length > 0 ? [SEPARATOR as MenuItem] : []),
    {
      id: 'catalog',
      label: translate('Ready — straight to the catalog'),
      sub: suggested ? translate('gets number {n}', { n: suggested }) : undefined,
      checked: destination.kind === 'catalog',
      onSelect: () => setDestination({ kind: 'catalog' }),
    },
  ];
  const colorOf = listColorOf(lists);
  const listChoices = lists.filter((list) => !list.archived || list.id === initialListId.current);
  const listLabel = lists.find((list) => list.id === listId)?.name ?? translate('Unfiled');
  const listLabels = [translate('Unfiled'), ...listChoices.map((list) => list.name)];
  const listItems: MenuItem[] = [
    { id: 'unfiled', label: translate('Unfiled'), checked: listId === null, swatch: { shape: 'square', color: null }, onSelect: () => setListId(null) },
    ...listChoices.map((list) => ({
      id: `list-${list.id}`,
      label: list.name,
      checked: list.id === listId,
      swatch: { shape: 'square' as const, color: colorOf(list.id) },
      onSelect: () => setListId(list.id),
    })),
  ];
  const shownNumber = number ?? suggested ?? '';
  const primary = busy ? translate('Adding…') : hint ? translate('Add anyway') : destination.kind === 'catalog' ? translate('Add to catalog') : translate('Add to in progress');

  return (
    <DialogFrame
      className={`add-track${nudging ? ' is-nudging' : ''}`}
      initialFocus={titleInput}
      keys={{
        onEscape: () => {
          if (!menuOpen.current) void requestClose();
        },
        escapeElsewhere: () => dateOpen.current,
      }}
      onScrimPress={nudge}
    >
      <DialogTitle>{translate('New track')}</DialogTitle>
      <input
        ref={titleInput}
        className={`add-track-title${hint ? ' is-taken' : ''}`}
        value={title}
        placeholder={translate('Working title')}
        aria-label={translate('Working title')}
        aria-invalid={hint ? true : undefined}
        onChange={(event) => setTitle(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') {
            event.preventDefault();
            void add();
          }
        }}
      />
      {hint && <p className="add-track-hint">{hint}</p>}
      <div className="add-track-pills">
        <button type="button" className="add-track-pill" aria-label={translate('Destination')} onClick={(event) => showPillMenu(event, destinationItems)}>
          <PillText shown={destinationLabel} all={destinationLabels} />
        </button>
        <button type="button" className="add-track-pill" aria-label={translate('List')} onClick={(event) => showPillMenu(event, listItems)}>
          <PillText shown={listLabel} all={listLabels} />
        </button>
        <DatePicker
          short
          className="add-track-pill"
          value={date}
          onPick={setDate}
          onOpenChange={(open) => {
            dateOpen.current = open;
          }}
          placeholder={translate('Add date')}
          label={translate('Date written — when the track was made')}
        />
        <label className={`add-track-pill add-track-number${destination.kind === 'catalog' ? '' : ' is-off'}`}>
          #
          <input
            value={shownNumber}
            disabled={destination.kind !== 'catalog'}
            size={Math.max(2, shownNumber.length)}
            aria-label={translate('Catalog number')}
            onChange={(event) => setNumber(event.target.value)}
            onKeyDown={(event) => event.key === 'Enter' && event.currentTarget.blur()}
            onBlur={() => {
              if ((number ?? '').trim() === '' && number !== null) {
                setNumber(null);
                readSuggestion();
              }
            }}
          />
        </label>
      </div>
      {failure && (
        <p className="add-track-failure" role="alert">
          {failure}
        </p>
      )}
      <div className="kit-dialog-buttons">
        <button type="button" className="kit-button" disabled={busy} onClick={() => void requestClose()}>
          {translate('Cancel')}
        </button>
        <button type="button" className="kit-button is-accent" disabled={trimmed === '' || busy} onClick={() => void add()}>
          {primary}
        </button>
      </div>
    </DialogFrame>
  );
}

/** A pill's label in a box as wide as the widest label it can show. */
function PillText({ shown, all }: { shown: string; all: readonly string[] }) {
  return (
    <span className="add-track-pill-text">
      {all.map((label) => (
        <span key={label} className="add-track-pill-sizer" aria-hidden="true">
          {label}
        </span>
      ))}
      <span className="add-track-pill-shown">{shown}</span>
    </span>
  );
}
