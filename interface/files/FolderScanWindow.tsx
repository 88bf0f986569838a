// The "Tracks from a folder" window ("What quillmar found"): reads a folder or
// every music folder, shows what was found in six groups, takes the answers,
// ticks, names and folder choices, and links and adds everything in one go
// with one undo step. Nothing on the drives changes.
import { useCallback, useEffect, useId, useLayoutEffect, useMemo, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { folderDisplayName } from '../card/files/locationTrails';
import { joinList, translate, translatePlural } from '../i18n';
import { useLeaveGuard } from '../kit/useLeaveGuard';
import { useModalKeys } from '../kit/useModalKeys';
import { pathHasCatalogNo } from '../scan/trackFolders';
import { checkGroupLabel } from '../scan/labels';
import { findingsForFolder } from '../scan/classifyFindings';
import { decideFolderForTrack } from '../scan/folderForTrack';
import type { LinkAnswers, LinkQuestion } from '../scan/linkRecords';
import { answersForPlace } from '../scan/placePairs';
import { baseName, parentDir } from '../scan/paths';
import type { TrackFinding } from '../scan/records';
import { chooseOpenPath } from '../shell/fileDialogs';
import type { CatalogList } from '../store/catalog/catalogTypes';
import type { CatalogDb } from '../store/db/catalogDb';
import type { UndoKind, UndoOptions } from '../store/undo/undoCommands';
import { recordUsageEvent } from '../shell/usageEvent';
import { sizeBucket } from '../usage/sizeBucket';
import { followedBy, withDisksChanged } from './disksChanged';
import { FolderScanQuestion } from './FolderScanQuestion';
import { FoundRow, MoreButton, NewTrackRow } from './FolderScanRows';
import { actionLabel, checkQuestions, groupCounts, newTrackQuestions, pairKey, planIsEmpty, ROW_LIMITS, shownGroup, unlinkedFresh, type PairAnswers } from './folderScanGroups';
import type { ScanGroup } from '../window/dialogs';
import { folderWhere, placePairConfirmation, placePairTexts, type TrackNames } from './folderScanQuestions';
import { readFolderScan, readingFailureText, type FolderScanLoaded } from './folderScanRead';
import { folderScanPlan, saveFolderScan, type Destination } from './folderScanSave';
import { indexPlace, readCutMessage } from './hostFiles';
import './folderScan.css';
import { AllOrClear } from './AllOrClear';
import { FoundRowRoles } from './FoundRowRoles';
import { NotMusic } from './NotMusic';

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

interface NoFilesState {
  reading?: boolean;
  chosen?: boolean;
  note?: string;
  offer?: TrackFinding;
}

const NEW_LIST = '\u0000new';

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
  const [stage, setStage] = useState<'catalog' | 'in_progress'>('catalog');
  const [noFiles, setNoFiles] = useState<Record<string, NoFilesState>>({});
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

  const chooseFolder = async (trackId: string) => {
    if (!loaded) return;
    const title = names.title(trackId);
    let folder: string | null;
    try {
      folder = await chooseOpenPath({
        title: title ? translate('Choose the folder for {title}', { title }) : translate('Choose the folder for this track'),
        directory: true,
      });
    } catch (failure) {
      console.error('Tracks from a folder:', failure);
      setNoFiles((was) => ({ ...was, [trackId]: { note: translate('Couldn’t open the folder window. Try again.') } }));
      return;
    }
    if (!folder) return;
    const name = baseName(folder);
    setNoFiles((was) => ({ ...was, [trackId]: { ...was[trackId], reading: true } }));
    try {
      const scan = findingsForFolder(await indexPlace(folder), loaded.indexes);
      const ref = refsById.get(trackId);
      const decided = decideFolderForTrack(scan, { names: ref?.names ?? [title] });
      setDirty(true);
      if (decided.finding && !decided.ask) {
        const finding = decided.finding;
        setAnswers((was) => ({ ...was, chosen: { ...was.chosen, [trackId]: finding } }));
        setNoFiles((was) => ({ ...was, [trackId]: { chosen: true } }));
      } else if (scan.findings.length === 1) {
        const other = scan.findings[0];
        setNoFiles((was) => ({
          ...was,
          [trackId]: {
            note: title
              ? translate('This folder is “{other}”, not “{title}”. Link its files to this track?', { other: other.title, title })
              : translate('This folder is “{other}”, not “this track”. Link its files to this track?', { other: other.title }),
            offer: other,
          },
        }));
      } else if (scan.findings.length > 1) {
        const tracks = joinList(scan.findings.map((finding) => finding.title));
        setNoFiles((was) => ({ ...was, [trackId]: { note: translate('“{name}” holds {tracks}. Choose this track’s own folder in it.', { name, tracks }) } }));
      } else {
        setNoFiles((was) => ({ ...was, [trackId]: { note: translate('No audio files of this track in “{name}”.', { name }) } }));
      }
    } catch (failure) {
      console.error('Tracks from a folder:', failure);
      const note = readCutMessage(failure) ?? translate('Couldn’t read “{name}”. Check the drive is connected, then try again.', { name });
      setNoFiles((was) => ({ ...was, [trackId]: { note } }));
    }
  };
  const takeOffer = (trackId: string, finding: TrackFinding) => {
    setDirty(true);
    setAnswers((was) => ({ ...was, chosen: { ...was.chosen, [trackId]: finding } }));
    setNoFiles((was) => ({ ...was, [trackId]: { chosen: true } }));
  };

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

  const groupLabel = (name: ScanGroup): string =>
    ({
      ready: translate('Ready'),
      check: checkGroupLabel(),
      new: translate('New tracks'),
      norender: translate('No render'),
      nofiles: translate('No files'),
      notmusic: translate('Not music'),
    })[name];

  const body = () => {
    if (error) {
      return (
        <div className="fscan-state" role="alert">
          <p>{error}</p>
          <button type="button" className="kit-button" onClick={() => setRetry((n) => n + 1)}>
            {translate('Try again')}
          </button>
        </div>
      );
    }
    if (!loaded || !groups || !plan) {
      return (
        <div className="fscan-state" role="status">
          <p>{status}</p>
        </div>
      );
    }
    const { model } = loaded;
    if (group === null) {
      const text =
        model.linked > 0
          ? scope === 'all'
            ? translate('Nothing new in your music folders. Every track here already has its files.')
            : translate('Nothing new in this folder. Every track here already has its files.')
          : scope === 'all'
            ? translate('quillmar found no tracks in your music folders.')
            : translate('quillmar found no tracks in this folder.');
      return (
        <div className="fscan-state" role="status">
          <p>{text}</p>
        </div>
      );
    }
    const notMusic = groups.counts.notmusic;
    return (
      <>
        <div className="fscan-tabs" role="tablist" aria-label={translate('What quillmar found')}>
          {groups.visible.map((name) => (
            <button
              key={name}
              type="button"
              role="tab"
              className={`fscan-tab${name === group ? ' is-on' : ''}`}
              aria-selected={name === group}
              onClick={() => setWished(name)}
            >
              {(name === 'ready' || (name === 'check' && groups.asks) || name === 'new') && <span className={`fscan-dot is-${name === 'ready' ? 'ok' : name === 'check' ? 'ask' : 'new'}`} aria-hidden="true" />}
              <span>{groupLabel(name)}</span>
              <span className="fscan-tab-count">{groups.counts[name]}</span>
            </button>
          ))}
        </div>
        <div className="fscan-notes">
          {model.linked > 0 && <p>{translate('Already linked: {n}', { n: model.linked })}</p>}
          {loaded.off.length > 0 && (
            <p>
              {loaded.off.length === 1
                ? translate('{names} is not connected.', { names: loaded.off[0] })
                : translate('{names} are not connected.', { names: joinList(loaded.off) })}
            </p>
          )}
          {notMusic > 0 && group !== 'notmusic' && (
            <p>
              {translatePlural(notMusic, '{n} file is not music.', '{n} files are not music.')}{' '}
              <button type="button" className="fscan-link" onClick={() => setWished('notmusic')}>
                {translate('Why?')}
              </button>
            </p>
          )}
        </div>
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
                const texts = placePairTexts(pair, (folder) => folderDisplayName(folder));
                const given = pairAnswers[key];
                if (given) {
                  return (
                    <div key={key} className="fscan-question is-folded">
                      <span className="fscan-question-subject">{texts.heading}</span>
                      <span className="fscan-tick" aria-hidden="true">
                        ✓
                      </span>
                      <span className="fscan-question-confirm">{placePairConfirmation(pair, given.to, folderDisplayName)}</span>
                      <button type="button" className="kit-button fscan-small" onClick={() => clearPair(key)}>
                        {translate('Change')}
                      </button>
                    </div>
                  );
                }
                return (
                  <div key={key} className="fscan-question">
                    <p className="fscan-question-subject">{texts.heading}</p>
                    <p className="fscan-question-text">{texts.text}</p>
                    <p className="fscan-question-note">{texts.note}</p>
                    <div className="fscan-choices is-radios" role="radiogroup" aria-label={translate('The music folder you work in: {names}', { names: texts.heading })}>
                      {[pair.a, pair.b].map((place) => (
                        <label key={place.id} className="fscan-radio">
                          <input type="radio" name={key} checked={false} onChange={() => answerPair(key, place.id)} />
                          <span className="fscan-radio-label">{folderDisplayName(place.path)}</span>
                        </label>
                      ))}
                      <label className="fscan-radio">
                        <input type="radio" name={key} checked={false} onChange={() => answerPair(key, null)} />
                        <span className="fscan-radio-label">{translate('They are not copies')}</span>
                      </label>
                    </div>
                  </div>
                );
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
                <span>{translate('Add to')}</span>
                {typingList !== null ? (
                  <input
                    className="kit-input fscan-select"
                    autoFocus
                    aria-label={translate('Name for the new list')}
                    placeholder={translate('Name the new list')}
                    value={typingList}
                    onChange={(event) => setTypingList(event.target.value)}
                    onKeyDown={(event) => {
                      if (event.key === 'Enter') event.currentTarget.blur();
                    }}
                    onBlur={() => {
                      const name = typingList.trim();
                      const known = lists.find((list) => list.name.trim().toLowerCase() === name.toLowerCase());
                      if (name === '') setTypingList(null);
                      else if (known) {
                        setDestination({ listId: known.id });
                        setTypingList(null);
                      } else setDestination({ newName: name });
                    }}
                  />
                ) : (
                  <select
                    className="kit-input fscan-select"
                    aria-label={translate('List for the new tracks')}
                    value={'listId' in destination ? (destination.listId ?? '') : NEW_LIST}
                    onChange={(event) => {
                      const value = event.target.value;
                      if (value === NEW_LIST) setTypingList('newName' in destination ? destination.newName : '');
                      else setDestination({ listId: value === '' ? null : value });
                    }}
                  >
                    <option value="">{translate('Unfiled')}</option>
                    {lists
                      .filter((list) => !list.archived)
                      .map((list) => (
                        <option key={list.id} value={list.id}>
                          {list.name}
                        </option>
                      ))}
                    {'newName' in destination && <option value={NEW_LIST}>{destination.newName}</option>}
                    {!('newName' in destination) && <option value={NEW_LIST}>{translate('New list…')}</option>}
                  </select>
                )}
                <span>{translate('as')}</span>
                <select className="kit-input fscan-select" aria-label={translate('Stage of the new tracks')} value={stage} onChange={(event) => setStage(event.target.value as 'catalog' | 'in_progress')}>
                  <option value="catalog">{translate('Ready')}</option>
                  <option value="in_progress">{translate('In progress')}</option>
                </select>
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
                {model.none.slice(0, limitOf('nofiles')).map((trackId) => {
                  const ref = refsById.get(trackId);
                  const state = noFiles[trackId] ?? {};
                  const title = ref?.title || translate('Untitled');
                  const chosen = answers.chosen[trackId];
                  return (
                    <li key={trackId} className="fscan-row">
                      <div className="fscan-row-head">
                        <span className="fscan-row-title">{title}</span>
                        {ref?.catalogNo && <span className="fscan-row-meta">#{ref.catalogNo}</span>}
                        {ref?.year !== null && ref?.year !== undefined && <span className="fscan-row-meta">{ref.year}</span>}
                        <button
                          type="button"
                          className="kit-button fscan-small"
                          disabled={state.reading}
                          aria-label={chosen ? translate('Choose another folder for {title}', { title }) : translate('Choose a folder for {title}', { title })}
                          onClick={() => void chooseFolder(trackId)}
                        >
                          {state.reading ? translate('Reading…') : chosen ? translate('Choose another…') : translate('Choose folder…')}
                        </button>
                      </div>
                      {chosen && <FoundRowRoles finding={chosen} onFlash={onFlash} />}
                      {state.note && (
                        <p className="fscan-row-note">
                          {state.note}{' '}
                          {state.offer && (
                            <button type="button" className="kit-button fscan-small" onClick={() => takeOffer(trackId, state.offer!)}>
                              {translate('Link to this track')}
                            </button>
                          )}
                        </p>
                      )}
                    </li>
                  );
                })}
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
