// The card's blocks top to bottom: details for Fill, title, meta line, past
// titles, name conflicts, board stage, work, the zones, notes, delete.
import { useContext, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { translate } from '../i18n/translate';
import { CardZone, CardZonesContext } from '../kit/CardZone';
import { CardFilesActions, CardFilesZone } from './files/CardFilesZone';
import { StemsZone } from './files/StemsZone';
import { useCardFiles } from './files/useCardFiles';
import { usePaintedOnce } from './usePaintedOnce';
import { useSavedToggle } from './useSavedToggle';
import { cardZones } from '../fields/fieldKeys';
import type { FieldRecord } from '../fields/placement';
import type { TextField } from '../fields/textFields';
import type { Vocabulary } from '../fields/vocabularies';
import type { KeptDuplicates } from '../duplicates/duplicateNames';
import { validStageId } from '../store/tracks/board';
import type { TrackDetail } from '../store/catalog/catalogTypes';
import { cardZoneLayout, type CardStatusRow } from './cardRules';
import { CardField, fieldRenders, NotesRow, type FieldContext } from './CardFields';
import { CardMeta, CardTitle, PastTitles } from './CardHead';
import { stageDisplayName } from '../store/tracks/stageNames';
import { NameConflict } from './NameConflict';
import { StatusRows } from './StatusRows';
import type { FillSettings, TrackCardProps } from './trackCardProps';
import type { CardLibrary } from './cardLibrary';
import type { CardTrackData } from './useCardData';
import type { CardEdits } from './useCardEdits';

export interface CardBodyProps {
  detail: TrackDetail;
  track: CardTrackData;
  library: CardLibrary | null;
  rows: readonly CardStatusRow[];
  fields: readonly FieldRecord[];
  fieldsRev: number;
  vocabularies: readonly Vocabulary[];
  textFields: readonly TextField[];
  sharedNames: ReadonlySet<string>;
  kept: KeptDuplicates;
  working: boolean;
  fill: FillSettings;
  renameSignal: number;
  onZoneOpen(id: string, open: boolean): void;
  edits: CardEdits;
  props: TrackCardProps;
}

/** Blocks after the sixth enter together. */
const block = (index: number): CSSProperties => ({ '--card-block': Math.min(index, 6) }) as CSSProperties;

export function CardBody({ detail, track, library, rows, fields, fieldsRev, vocabularies, textFields, sharedNames, kept, working, fill, renameSignal, onZoneOpen, edits, props }: CardBodyProps) {
  const [typedTitle, setTypedTitle] = useState(detail.title);
  const [editNames, setEditNames] = useState(false);
  const shared = (name: string) => sharedNames.has(name.trim().toLowerCase());
  const toast = props.onToast;
  const pastTitles = track.history.filter((entry) => entry.platformId === null);
  const showPastTitles = !working || (detail.catalogNo ?? '') !== '';

  const platforms: ReactNode = (
    <>
      {rows.length > 0 ? (
        <StatusRows
          rows={rows}
          title={detail.title}
          editNames={editNames}
          history={track.history}
          sharedNames={sharedNames}
          onSetStatus={(row, status) => void edits.setStatus(row, status)}
          onSaveName={(row, name) => edits.saveName(row, name)}
          onRestoreName={(row, entry) => void edits.restoreName(row, entry)}
          onDeleteHistory={(entry) => void edits.deleteHistory(entry)}
          toast={toast}
        />
      ) : (
        <NoPlatforms props={props} />
      )}
      {!working && props.slots?.releases}
    </>
  );
  const { db } = props;
  const stems = useSavedToggle(detail.stems, edits.saveStems);
  const enabled = (key: string) => fields.find((field) => field.key === key && field.enabled);
  const stemsField = enabled('stems');
  // Versions and stems in one zone: the files tree holds the stems switch.
  const stemsInTree = !fill.on && stemsField !== undefined && enabled('versions')?.zone === stemsField.zone;
  const cardFiles = useCardFiles(() =>
    db ? { db, trackId: detail.id, title: detail.title, run: edits.runEdit, toast, onFindMoved: props.onFindMoved } : null,
  );
  const files = props.slots?.files ?? (
    <CardFilesZone
      db={db}
      detail={detail}
      rows={track.versions}
      files={db ? cardFiles : null}
      fill={fill.on}
      stemsSwitch={stemsInTree && stemsField ? <StemsZone detail={detail} checked={stems.on} onToggle={stems.change} label={stemsField.name} inTree /> : undefined}
      toast={toast}
      onLinkAll={props.onLinkAll}
      findFilesTrackId={props.findFilesTrackId}
      onFindFilesStarted={props.onFindFilesStarted}
    />
  );
  const filesAction = props.slots?.filesAction ?? (db && !fill.on ? <CardFilesActions detail={detail} rows={track.versions} files={cardFiles} toast={toast} /> : undefined);
  const context: FieldContext = {
    detail,
    track,
    library,
    fieldsRev,
    vocabularies,
    textFields,
    fillOn: fill.on,
    edits,
    toast,
    onFindByCategory: props.onFindByCategory,
    platforms,
    files,
    stems,
    stemsInTree,
  };
  const layout = cardZoneLayout(fields, detail.stage, (field) => fieldRenders(field, context));
  const notes = fields.find((field) => field.key === 'notes' && field.enabled);
  const stageId = validStageId(props.wipStageId, props.stages);
  // The first zone fills the panel's first screen; the zones below it, the notes and the foot follow a frame later.
  const painted = usePaintedOnce();
  // A zone drawn that frame later takes a "Collapse all" or "Expand all" chosen before it was drawn.
  const zones = useContext(CardZonesContext);
  const signalAtMount = useRef(zones?.signal);
  const chosenBeforeDrawn = zones && zones.signal !== signalAtMount.current ? zones.open : undefined;
  let index = 0;

  return (
    <>
      {fill.on && props.slots?.yourDetails && (
        <div className="card-block" style={block(index++)}>
          {props.slots.yourDetails}
        </div>
      )}
      <div className="card-block card-head" style={block(index++)}>
        <CardTitle title={detail.title} renameSignal={renameSignal} onTyped={setTypedTitle} onSave={(text) => edits.saveBasic('title', text)} toast={toast} />
        <CardMeta
          detail={detail}
          listName={props.listName}
          listColor={props.listColor}
          fillOn={fill.on}
          onSaveNumber={(text) => edits.saveCatalogNo(text)}
          onSaveDate={(value) => void edits.saveDate(value)}
        />
        {showPastTitles && (
          <PastTitles entries={pastTitles} searchQuery={props.searchQuery ?? ''} shared={shared} onRestore={(entry) => void edits.restoreTitle(entry)} onDelete={(entry) => void edits.deleteHistory(entry)} />
        )}
      </div>
      <NameConflict
        trackId={detail.id}
        typedTitle={typedTitle}
        storedTitle={detail.title}
        nameEntries={props.nameEntries}
        kept={kept}
        briefOf={props.briefOf}
        onOpenTrack={(id) => props.onOpenTrack?.(id)}
        toast={toast}
      />
      {working && (
        <div className="card-block card-stage" style={block(index++)}>
          <div className="card-stage-label">{translate('Board stage')}</div>
          <div className="card-stage-chips">
            {props.stages.map((stage) => (
              <button
                key={stage.id}
                type="button"
                className="card-stage-chip"
                style={{ '--stage-color': stage.color > 0 ? `var(--stage-${stage.color})` : 'var(--border-strong)' } as CSSProperties}
                aria-pressed={stage.id === stageId}
                onClick={() => stage.id !== stageId && props.onMoveToStage?.([detail.id], stage.id, null)}
              >
                {stageDisplayName(stage.name)}
              </button>
            ))}
          </div>
          <button type="button" className="kit-button card-ready" data-hint="mark-ready" onClick={() => props.onSetStage?.(detail.id, 'catalog')}>
            {translate('Mark ready →')}
          </button>
        </div>
      )}
      {props.showWork && props.slots?.work && (
        <div className="card-block" style={block(index++)}>
          {props.slots.work}
        </div>
      )}
      {(painted ? layout : layout.slice(0, 1)).map(({ zone, fields: zoneFields, startsOpen }) => {
        const names = cardZones.find((candidate) => candidate.id === zone)!;
        const action =
          zone === 'distribution' && rows.length > 0 ? (
            <label className="card-switch" data-tip={translate('Rename this track per platform')}>
              <input type="checkbox" role="switch" checked={editNames} onChange={(event) => setEditNames(event.target.checked)} />
              <span>{translate('Edit names')}</span>
            </label>
          ) : zone === 'files' ? (
            filesAction
          ) : undefined;
        return (
          <div key={zone} className="card-block" style={block(index++)} data-hint={zone === 'files' ? 'card-files' : undefined}>
            <CardZone id={zone} title={names.name()} action={action} initiallyOpen={chosenBeforeDrawn ?? startsOpen} onOpenChange={onZoneOpen}>
              {zoneFields.map((field) => (
                <CardField key={field.key} field={field} context={context} />
              ))}
            </CardZone>
          </div>
        );
      })}
      {painted && notes && (
        <div className="card-block" style={block(index++)}>
          <NotesRow name={notes.name} context={context} />
        </div>
      )}
      {painted && !fill.on && props.onDelete && (
        <div className="card-block card-foot" style={block(index++)}>
          <button type="button" className="kit-button card-delete" onClick={() => props.onDelete?.(detail.id)}>
            {translate('Delete track')}
          </button>
        </div>
      )}
    </>
  );
}

function NoPlatforms({ props }: { props: TrackCardProps }) {
  if (props.platformsFromList) {
    return (
      <div className="card-no-platforms">
        <p>{props.listName ? translate('“{name}” uses no platforms yet.', { name: props.listName }) : translate('This list uses no platforms yet.')}</p>
        {props.onEditTrackList && (
          <button type="button" className="kit-button" onClick={props.onEditTrackList}>
            {translate('Pick platforms')}
          </button>
        )}
      </div>
    );
  }
  return (
    <div className="card-no-platforms">
      <p>{translate('No platforms in the catalog yet.')}</p>
      {props.onOpenPlatformSettings && (
        <button type="button" className="kit-button" onClick={props.onOpenPlatformSettings}>
          {translate('Add platforms')}
        </button>
      )}
    </div>
  );
}
