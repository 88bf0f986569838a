// The "Tracks from a folder" window ("What quillmar found"): reads a folder or
// every music folder, shows what was found in six groups, takes the answers,
// ticks, names and folder choices, and links and adds everything in one go
// with one undo step. Nothing on the drives changes.
import { useCallback, useEffect, useId, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { translate } from '../i18n';
import { useLeaveGuard } from '../kit/useLeaveGuard';
import { useModalKeys } from '../kit/useModalKeys';
import { pathHasCatalogNo } from '../scan/trackFolders';
import type { LinkAnswers, LinkQuestion } from '../scan/linkRecords';
import { answersForPlace } from '../scan/placePairs';
import { baseName, parentDir } from '../scan/paths';
import type { CatalogList } from '../store/catalog/catalogTypes';
import type { CatalogDb } from '../store/db/catalogDb';
import type { UndoKind, UndoOptions } from '../store/undo/undoCommands';
import { recordUsageEvent } from '../shell/usageEvent';
import { sizeBucket } from '../usage/sizeBucket';
import { followedBy, withDisksChanged } from './disksChanged';
import { FolderScanQuestion } from './FolderScanQuestion';
import { FoundRow, MoreButton, NewTrackRow } from './FolderScanRows';
import { FolderScanState } from './FolderScanState';
import { FolderScanTabs, groupLabel } from './FolderScanTabs';
import { actionLabel, checkQuestions, groupCounts, newTrackQuestions, pairKey, planIsEmpty, ROW_LIMITS, shownGroup, unlinkedFresh, type PairAnswers } from './folderScanGroups';
import type { ScanGroup } from '../window/dialogs';
import { folderWhere, type TrackNames } from './folderScanQuestions';
import { readFolderScan, readingFailureText, type FolderScanLoaded } from './folderScanRead';
import { folderScanPlan, saveFolderScan, type Destination } from './folderScanSave';
import './folderScan.css';
import { AllOrClear } from './AllOrClear';
import { NewTracksDestination, type NewTrackStage } from './NewTracksDestination';
import { NoFilesRow } from './NoFilesRow';
import { NotMusic } from './NotMusic';
import { PlacePairQuestion } from './PlacePairQuestion';
import { useFolderChoice } from './useFolderChoice';

export interface FolderScanWindowProps {
  db: CatalogDb;
  scope: 'all' | 'folder';
  path?: string;
  lists: readonly CatalogList[];
  defaultListId?: string | null;
  startGroup?: ScanGroup;
  tickNew?: boolean;
  onClose(): void;
  onChanged(): void;
  onScheduleUndo(message: string, undo: () => Promise<void>, kind: UndoKind, options?: UndoOptions): void;
  onFlash(message: string): void;
  onDone?(result: { newIds: string[]; linked: number }): void;
}

export function FolderScanWindow(props: FolderScanWindowProps) {
  const { db, scope, path = '', onClose, onFlash } = props;
  const [status, setStatus] = useState('');
  const [error, setError] = useState<string | null>(null);
  const [retry, setRetry] = useState(0);
  const [loaded, setLoaded] = useState<FolderScanLoaded | null>(null);
  const [answers, setAnswers] = useState<LinkAnswers>({ questions: {}, fresh: {}, chosen: {} });
  const [pairAnswers, setPairAnswers] = useState<PairAnswers>({});
  const [wished, setWished] = useState<ScanGroup | null>(props.startGroup ?? null);
  const [shownRows, setShownRows] = useState<Partial<Record<ScanGroup, number>>>({});
  const [destination, setDestination] = useState<Destination>({ listId: props.defaultListId ?? null });
  const [typingList, setTypingList] = useState<string | null>(null);
  const [stage, setStage] = useState<NewTrackStage>('catalog');
  const [saving, setSaving] = useState<{ done: number; total: number } | null>(null);
  const [dirty, setDirty] = useState(false);
  const card = useRef<HTMLDivElement>(null);
  const titleId = useId();

  useEffect(() => {
    let current = true;
    setError(null);
    setLoaded(null);
    readFolderScan({ db, scope, path, tickNew: props.tickNew, onStatus: (text) => current && setStatus(text), isCurrent: () => current }).then(
      (result) => {
        if (!current) return;
        setLoaded(result);
        setAnswers(result.answers);
      },
      (failure: unknown) => {
        if (!current) return;
        console.error('Tracks from a folder:', failure);
        setError(readingFailureText(failure));
      },
    );
    return () => {
      current = false;
    };
    // Reading runs on open and on "Try again" only.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [db, scope, path, retry]);

  const lists = props.lists;
  const refsById = useMemo(() => new Map((loaded?.refs ?? []).map((ref) => [ref.id, ref])), [loaded]);
  const names: TrackNames = useMemo(
    () => ({ title: (id) => refsById.get(id)?.title ?? '', catalogNo: (id) => refsById.get(id)?.catalogNo ?? null, year: (id) => refsById.get(id)?.year ?? null }),
    [refsById],
  );
  const where = useCallback((folder: string) => (loaded ? folderWhere(folder, loaded.places) : folder), [loaded]);
  const holdsNumber = useCallback(
    (trackId: string, folder: string) => {
      const ref = refsById.get(trackId);
      return ref ? pathHasCatalogNo({ catalogNo: ref.catalogNo, year: ref.year }, folder) : false;
    },
    [refsById],
  );

  const plan = useMemo(() => (loaded ? folderScanPlan(loaded.model, answers, loaded.indexes) : null), [loaded, answers]);
  const groups = useMemo(
    () => (loaded && plan ? groupCounts(loaded.model, answers, plan, loaded.pairs, pairAnswers) : null),
    [loaded, plan, answers, pairAnswers],
  );
  const group = groups ? shownGroup(groups.visible, wished) : null;

  const change = (next: (was: LinkAnswers) => LinkAnswers) => {
    setDirty(true);
    setAnswers(next);
  };
  const answer = (question: LinkQuestion, value: string | undefined) =>
    change((was) => {
      const questions = { ...was.questions };
      if (value === undefined) delete questions[question.key];
      else questions[question.key] = value;
      const fresh = { ...was.fresh };
      // Adding unnamed files as versions ticks the new track they belong to.
      if (question.kind === 'unnamed' && value === 'add' && fresh[question.findingId]) fresh[question.findingId] = { ...fresh[question.findingId], on: true };
      return { ...was, questions, fresh };
    });
  const tick = (id: string, on: boolean) => change((was) => ({ ...was, fresh: { ...was.fresh, [id]: { ...(was.fresh[id] ?? { title: '' }), on } } }));
  const rename = (id: string, title: string) => change((was) => ({ ...was, fresh: { ...was.fresh, [id]: { ...(was.fresh[id] ?? { on: true }), title } } }));

  const answerPair = (key: string, to: string | null) => {
    if (!loaded) return;
    const pair = loaded.pairs.find((candidate) => pairKey(candidate) === key);
    if (!pair) return;
    setDirty(true);
    setPairAnswers((was) => ({ ...was, [key]: { to } }));
    if (to !== null) {
      const place = to === pair.a.id ? pair.a : pair.b;
      const given = answersForPlace(loaded.model, pair, place.path);
      setAnswers((was) => ({ ...was, questions: { ...was.questions, ...given } }));
    }
  };
  const clearPair = (key: string) =>
    setPairAnswers((was) => {
      const next = { ...was };
      delete next[key];
      return next;
    });

  const save = async () => {
    if (!loaded || !plan || planIsEmpty(plan) || saving) return;
    setSaving({ done: 0, total: 0 });
    const outcome = await saveFolderScan({
      db,
      model: loaded.model,
      answers,
      indexes: loaded.indexes,
      pairs: loaded.pairs,
      pairAnswers,
      lists,
      destination: typingList !== null && typingList.trim() !== '' ? { newName: typingList } : destination,
      stage,
      titleOf: names.title,
      onProgress: (done, total) => setSaving({ done, total }),
    });
    const changed = withDisksChanged(props.onChanged);
    if (outcome.message) props.onScheduleUndo(outcome.message, followedBy(outcome.undo, changed), 'destructive', { redo: followedBy(outcome.redo, changed) });
    if (scope === 'folder' && loaded.ticked && outcome.newIds.length > 0) recordUsageEvent('folder_import_done', { tracks: sizeBucket(outcome.newIds.length) });
    changed();
    props.onDone?.({ newIds: outcome.newIds, linked: outcome.linked });
    if (outcome.stopped) onFlash(outcome.stopped);
    else if (!outcome.message) onFlash(translate('Nothing changed. These tracks already had these files.'));
    onClose();
  };

  const guard = useLeaveGuard({
    dirty,
    busy: saving !== null,
    title: translate('Leave without saving?'),
    message: translate('Your answers, ticks and the names you fixed here are lost.'),
    note: translate('Your catalog and your files are not changed.'),
    confirmLabel: translate('Leave'),
    cancelLabel: translate('Keep choosing'),
    close: onClose,
  });
  useModalKeys(card, {
    onEscape: () => {
      if (typingList !== null) setTypingList(null);
      else void guard.requestClose();
    },
  });
  useLayoutEffect(() => {
    card.current?.focus({ preventScroll: true });
  }, []);

  const { noFiles, chooseFolder, takeOffer } = useFolderChoice({
    loaded,
    refsById,
    titleOf: names.title,
    touch: () => setDirty(true),
    choose: (trackId, finding) => change((was) => ({ ...was, chosen: { ...was.chosen, [trackId]: finding } })),
  });

  const heading = loaded
    ? scope === 'all'
      ? translate('In your music folders')
      : translate('In {where}', { where: [baseName(parentDir(path)), baseName(path)].filter(Boolean).join(' › ') })
    : status;
  const waiting = !loaded || newTrackQuestions(loaded.model).some((question) => answers.questions[question.key] === undefined);
  const label = actionLabel(plan, { scope, saving, waiting });
  const disabled = !loaded || saving !== null || !plan || planIsEmpty(plan);

  const limitOf = (name: Exclude<ScanGroup, 'notmusic'>) => shownRows[name] ?? ROW_LIMITS[name];
  const more = (name: Exclude<ScanGroup, 'notmusic'>, total: number) => (
    <MoreButton hidden={total - limitOf(name)} onMore={() => setShownRows((was) => ({ ...was, [name]: total }))} />
  );
  const question = (entry: LinkQuestion) => (
    <FolderScanQuestion
      key={entry.key}
      question={entry}
      answer={answers.questions[entry.key]}
      names={names}
      where={where}
      holdsNumber={holdsNumber}
      onAnswer={(value) => answer(entry, value)}
    />
  );

  const body = () => {
    if (error) return <FolderScanState kind="failed" text={error} onRetry={() => setRetry((n) => n + 1)} />;
    if (!loaded || !groups || !plan) return <FolderScanState kind="reading" text={status} />;
    const { model } = loaded;
    if (group === null) return <FolderScanState kind="nothing" scope={scope} linked={model.linked} />;
    return (
      <>
        <FolderScanTabs groups={groups} group={group} linked={model.linked} off={loaded.off} onGroup={setWished} />
        <div className="fscan-group" role="tabpanel" aria-label={groupLabel(group)}>
          {group === 'ready' && (
            <>
              <p className="fscan-lead">{translate('Tracks of your catalog, with what quillmar found for each.')}</p>
              <ul className="fscan-rows">
                {model.ready.slice(0, limitOf('ready')).map((entry) => (
                  <FoundRow key={entry.trackId} title={names.title(entry.trackId)} files={entry.finding.files} onFlash={onFlash} />
                ))}
              </ul>
              {more('ready', model.ready.length)}
            </>
          )}
          {group === 'check' && (
            <>
              <p className="fscan-lead">{translate('quillmar is not sure about these. Nothing is added until you answer.')}</p>
              {loaded.pairs.map((pair) => {
                const key = pairKey(pair);
                return <PlacePairQuestion key={key} pair={pair} name={key} given={pairAnswers[key]} onAnswer={(to) => answerPair(key, to)} onChange={() => clearPair(key)} />;
              })}
              {checkQuestions(model, loaded.pairs, pairAnswers).slice(0, limitOf('check')).map(question)}
              {more('check', checkQuestions(model, loaded.pairs, pairAnswers).length)}
            </>
          )}
          {group === 'new' && (
            <>
              <p className="fscan-lead">
                {loaded.ticked ? translate('Not in your catalog yet. Ticked ones are added.') : translate('Not in your catalog yet. Tick the ones to add.')}
              </p>
              <div className="fscan-destination">
                <NewTracksDestination
                  lists={lists}
                  destination={destination}
                  typingList={typingList}
                  stage={stage}
                  onDestination={setDestination}
                  onTypingList={setTypingList}
                  onStage={setStage}
                />
                <AllOrClear
                  ids={unlinkedFresh(model, plan).map((finding) => finding.id)}
                  answers={answers}
                  onSet={(ids, on) => change((was) => ({ ...was, fresh: Object.fromEntries(Object.entries(was.fresh).map(([id, value]) => [id, ids.includes(id) ? { ...value, on } : value])) }))}
                />
              </div>
              {newTrackQuestions(model).map(question)}
              <ul className="fscan-rows">
                {unlinkedFresh(model, plan)
                  .slice(0, limitOf('new'))
                  .map((finding) => {
                    const unnamed = model.questions.find((entry) => entry.kind === 'unnamed' && entry.trackId === undefined && entry.findingId === finding.id);
                    return (
                      <NewTrackRow
                        key={finding.id}
                        title={answers.fresh[finding.id]?.title ?? finding.title}
                        ticked={answers.fresh[finding.id]?.on ?? false}
                        files={finding.files}
                        onTick={(on) => tick(finding.id, on)}
                        onName={(title) => rename(finding.id, title)}
                        onFlash={onFlash}
                      >
                        {unnamed && question(unnamed)}
                      </NewTrackRow>
                    );
                  })}
              </ul>
              {more('new', unlinkedFresh(model, plan).length)}
            </>
          )}
          {group === 'norender' && (
            <>
              <p className="fscan-lead">{translate('Projects with no render beside them. Tick one to add it as a track with its project only.')}</p>
              <ul className="fscan-rows">
                {model.drafts.slice(0, limitOf('norender')).map((draft) => (
                  <NewTrackRow
                    key={draft.id}
                    title={answers.fresh[draft.id]?.title ?? draft.title}
                    ticked={answers.fresh[draft.id]?.on ?? false}
                    files={draft.files}
                    onTick={(on) => tick(draft.id, on)}
                    onName={(title) => rename(draft.id, title)}
                    onFlash={onFlash}
                  />
                ))}
              </ul>
              {more('norender', model.drafts.length)}
            </>
          )}
          {group === 'nofiles' && (
            <>
              <p className="fscan-lead">{translate('quillmar found no files with these names. Choose a folder, or drop it on the track’s card.')}</p>
              <ul className="fscan-rows">
                {model.none.slice(0, limitOf('nofiles')).map((trackId) => (
                  <NoFilesRow
                    key={trackId}
                    track={refsById.get(trackId)}
                    state={noFiles[trackId] ?? {}}
                    chosen={answers.chosen[trackId]}
                    onChoose={() => void chooseFolder(trackId)}
                    onTakeOffer={(finding) => takeOffer(trackId, finding)}
                    onFlash={onFlash}
                  />
                ))}
              </ul>
              {more('nofiles', model.none.length)}
            </>
          )}
          {group === 'notmusic' && <NotMusic loaded={loaded} />}
        </div>
      </>
    );
  };

  return createPortal(
    <div className="kit-scrim" onMouseDown={guard.onScrimMouseDown}>
      <div
        ref={card}
        className={`kit-dialog fscan-dialog${guard.nudging ? ' is-nudging' : ''}`}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-busy={!loaded && !error}
        tabIndex={-1}
      >
        <header className="fscan-head">
          <h2 id={titleId} className="kit-dialog-title">
            {translate('What quillmar found')}
          </h2>
          <p className="fscan-subtitle">{heading}</p>
        </header>
        <div className="fscan-scroll">{body()}</div>
        <footer className="fscan-foot">
          <span className="fscan-foot-note">{translate('Nothing changes on your drives.')}</span>
          <button type="button" className="kit-button" disabled={saving !== null} onClick={() => void guard.requestClose()}>
            {translate('Cancel')}
          </button>
          <button type="button" className="kit-button is-accent" disabled={disabled} onClick={() => void save()}>
            {label}
          </button>
        </footer>
      </div>
    </div>,
    document.body,
  );
}
