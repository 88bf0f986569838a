// The import window: a read sheet with every column's target, the bar that
// says what comes in where, and the Import button that runs the engine
// after a safety copy.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { onSpreadsheetProgress, readSpreadsheetSheet, type ReadProgress, type SheetData, type SpreadsheetFile } from '../exchange/openSpreadsheet';
import { formatFileSize, isWorkbookFile } from '../exchange/spreadsheetFiles';
import { listColorOf } from '../fields/listColours';
import { translate, translatePlural, joinList } from '../i18n/translate';
import { useLeaveGuard } from '../kit/useLeaveGuard';
import { useModalKeys } from '../kit/useModalKeys';
import type { CatalogList } from '../store/catalog/catalogTypes';
import type { CatalogDb } from '../store/db/catalogDb';
import { analyseSheet } from './analyseSheet';
import { ColumnPopover, type PopoverMode } from './ColumnPopover';
import { countUnreadable, inProgressCount, urlTitleCount } from './columnChecks';
import { shortHeader } from './columnPhrase';
import { findDiscoListColumn } from './discoExport';
import { findHeaderRow } from './headerRow';
import { ImportBar, type BarPanel, type ListChoice } from './ImportBar';
import { loadImportCatalog, type ImportCatalog } from './importCatalog';
import { countImport, importBlocker } from './importCounts';
import { columnReasons, initialMapping, windowRows } from './importSetup';
import type { DuplicatePolicy, ImportMapping, ImportResult, NumberPolicy, WordDecision } from './importTypes';
import { importWithCopy } from './importWithCopy';
import { lookReasonText } from './lookReasons';
import { collectPlatformWords } from './platformWords';
import { popoverChoices, whatOf } from './popoverChoices';
import { SheetPreview, type HeaderMark } from './SheetPreview';
import { giveBack, holderOf, takeTarget, type MappingState } from './takeTarget';
import { targetKey, targetLabel } from './targetNames';
import { importWordDecisions, wordsDecided } from './wordDecisions';
import type { AliasPlatform, ImportTarget } from './targets';
import { isMotionReduced } from '../kit/motion';
import type { ImportStart } from '../window/dialogs';
import { statusLabel } from '../matrix/statusInfo';
import { ImportGuide } from '../onboarding/ImportGuide';
import { frequentStatusWords, type GuideFacts } from '../onboarding/ImportGuideSteps';
import { ImportIntroSteps } from '../onboarding/ImportIntroSteps';
import { isImportIntroSeen, markImportIntroSeen } from '../store/catalog/onboardingState';
import { rowName } from './rowName';
import { pacedProgress, type ProgressStage } from './pacedProgress';
import './importWizard.css';
import { orList, releaseSources } from './importWizardTexts';

export interface ImportWizardProps {
  db: CatalogDb;
  file: SpreadsheetFile;
  lists: readonly CatalogList[];
  /** The list the main window shows, when it is a real list. */
  shownListId: string | null;
  /** While the introduction is unseen: its pictures first, or straight to the guide. */
  start: ImportStart;
  onCancel(): void;
  onDone(result: ImportResult): void;
}

type Busy = null | 'copying' | 'importing';

// How often the running import's progress is drawn.
const PROGRESS_EVERY_MS = 250;

// One empty set and map, so that the counts over every row are not worked out again at each render.
const NO_COLUMNS: ReadonlySet<number> = new Set();
const NO_WORDS: ReadonlyMap<string, WordDecision> = new Map();

type Intro = { kind: 'none' } | { kind: 'pictures'; step: 1 | 2 } | { kind: 'guide' };

interface Progress {
  done: number;
  total: number;
  stage: ProgressStage;
}

const isTextField = (element: Element | null) =>
  element instanceof HTMLElement && (element.isContentEditable || ['INPUT', 'TEXTAREA', 'SELECT'].includes(element.tagName));

export function ImportWizard({ db, file, lists, shownListId, start, onCancel, onDone }: ImportWizardProps) {
  const card = useRef<HTMLDivElement>(null);
  const guideCard = useRef<HTMLDivElement>(null);
  // Tab stays among the guide card's buttons while the guide shows.
  const tabRoot = useMemo(() => ({ get current(): HTMLElement | null { return guideCard.current ?? card.current; } }), []);
  const sheetArea = useRef<HTMLDivElement>(null);
  const importButton = useRef<HTMLButtonElement>(null);
  const headerButtons = useRef<Array<HTMLButtonElement | null>>([]);
  const stopAsked = useRef(false);

  const [catalog, setCatalog] = useState<ImportCatalog | null>(null);
  const [catalogError, setCatalogError] = useState<string | null>(null);
  const [sheetIndex, setSheetIndex] = useState(0);
  const [sheets, setSheets] = useState<ReadonlyMap<string, SheetData>>(() => new Map(file.preloaded ? [[file.preloaded.name, file.preloaded]] : []));
  const [reading, setReading] = useState<ReadProgress | null>(null);
  const [readErrors, setReadErrors] = useState<ReadonlyMap<string, string>>(new Map());
  const [chosenHeaderRow, setChosenHeaderRow] = useState<{ sheet: string; row: number } | null>(null);
  const [edited, setEdited] = useState<{ of: unknown; state: MappingState; removed: ReadonlySet<number>; words: ReadonlyMap<string, WordDecision> } | null>(null);
  const [listChoice, setListChoice] = useState<ListChoice | null>(() => {
    const shown = shownListId && lists.some((list) => list.id === shownListId) ? shownListId : lists[0]?.id;
    return shown ? { listId: shown } : null;
  });
  const [policy, setPolicy] = useState<DuplicatePolicy>('skip');
  const [numbers, setNumbers] = useState<NumberPolicy>('keep');
  const [openColumn, setOpenColumn] = useState<{ column: number; mode: PopoverMode; anchor: DOMRect } | null>(null);
  const [openPanel, setOpenPanel] = useState<BarPanel | null>(null);
  const [asking, setAsking] = useState(false);
  const [dirty, setDirty] = useState(false);
  const [busy, setBusy] = useState<Busy>(null);
  const [progress, setProgress] = useState<Progress | null>(null);
  const [footerError, setFooterError] = useState<string | null>(null);
  const [announcement, setAnnouncement] = useState('');
  const [intro, setIntro] = useState<Intro>(() =>
    isImportIntroSeen() ? { kind: 'none' } : start === 'pictures' ? { kind: 'pictures', step: 1 } : { kind: 'guide' },
  );
  const [withPictures, setWithPictures] = useState(start === 'pictures');

  const sheetName = file.sheetNames[sheetIndex] ?? file.sheetNames[0] ?? file.fileName;
  const sheet = sheets.get(sheetName) ?? null;
  const readError = readErrors.get(sheetName) ?? null;

  useEffect(() => {
    let live = true;
    loadImportCatalog(db)
      .then((read) => live && setCatalog(read))
      .catch((error: unknown) => live && setCatalogError(error instanceof Error ? error.message : String(error)));
    return () => {
      live = false;
    };
  }, [db]);

  // The current sheet is read once; progress of other sheets is ignored.
  useEffect(() => {
    if (sheets.has(sheetName) || readErrors.has(sheetName)) return;
    let live = true;
    setReading({ stage: 'opening', sheet: sheetName, done: 0, total: 0 });
    const stop = onSpreadsheetProgress((event) => {
      if (live && event.sheet === sheetName) setReading(event);
    });
    readSpreadsheetSheet(file.path, sheetName)
      .then((data) => {
        if (live) setSheets((was) => new Map(was).set(sheetName, data));
      })
      .catch((error: unknown) => {
        if (live) setReadErrors((was) => new Map(was).set(sheetName, error instanceof Error ? error.message : String(error)));
      })
      .finally(() => {
        if (live) setReading(null);
      });
    return () => {
      live = false;
      stop();
    };
  }, [file.path, sheetName, sheets, readErrors]);

  const prepared = useMemo(() => (sheet ? windowRows(sheet.rows) : null), [sheet]);
  const detectedHeaderRow = useMemo(() => (prepared ? findHeaderRow(prepared.rows) : -1), [prepared]);
  const headerRow = chosenHeaderRow?.sheet === sheetName ? chosenHeaderRow.row : detectedHeaderRow;
  const context = catalog?.mapContext ?? null;
  const analysis = useMemo(() => (prepared && context ? analyseSheet(prepared.rows, context, headerRow) : null), [prepared, context, headerRow]);
  const initial = useMemo(() => (analysis && context ? initialMapping(analysis, context) : null), [analysis, context]);
  const current = edited && edited.of === analysis ? edited : null;
  const mapping: MappingState | null = current?.state ?? initial;
  const removedFallbacks = current?.removed ?? NO_COLUMNS;
  const decidedWords = current?.words ?? NO_WORDS;

  // A DISCO export whose list column marks every row goes to that list.
  const disco = useMemo(() => {
    if (!prepared?.disco || !analysis) return null;
    const headers = headerRow >= 0 ? prepared.rows[headerRow] ?? [] : [];
    return findDiscoListColumn(headers, analysis.dataRows);
  }, [prepared, analysis, headerRow]);
  useEffect(() => {
    if (!disco?.all) return;
    const same = lists.find((list) => list.name.trim().toLowerCase() === disco.name.trim().toLowerCase());
    setListChoice(same ? { listId: same.id } : { newName: disco.name.trim() });
  }, [disco, lists]);

  const update = useCallback(
    (change: (was: { state: MappingState; removed: ReadonlySet<number>; words: ReadonlyMap<string, WordDecision> }) => Partial<{ state: MappingState; removed: ReadonlySet<number>; words: ReadonlyMap<string, WordDecision> }>) => {
      if (!mapping) return;
      const was = { state: mapping, removed: removedFallbacks, words: decidedWords };
      setEdited({ of: analysis, ...was, ...change(was) });
      setDirty(true);
    },
    [mapping, removedFallbacks, decidedWords, analysis],
  );

  const columns = analysis?.columns ?? [];
  const targets = mapping?.targets ?? [];
  const headerOf = (column: number) => shortHeader(columns[column]?.header ?? '', column);
  const titleIndex = targets.findIndex((target) => target.kind === 'track' && target.key === 'title');
  const titleFrom = titleIndex < 0 ? [] : [titleIndex, ...(analysis?.titleFallbacks ?? []).filter((column) => column !== titleIndex)];

  const listColumns = targets.flatMap((target, column) => (target.kind === 'platformList' ? [column] : []));
  const platformWords = useMemo(
    () => (analysis && context && listColumns.length > 0 ? collectPlatformWords(analysis.dataRows, listColumns, context, titleFrom.filter((column) => !removedFallbacks.has(column))) : []),
    // The columns and title chain are read through their joined forms.
    [analysis, context, listColumns.join(','), titleFrom.join(','), removedFallbacks],
  );

  const importMapping: ImportMapping | null =
    mapping && context
      ? {
          targets: mapping.targets,
          listId: listChoice && 'listId' in listChoice ? listChoice.listId : null,
          newListName: listChoice && 'newName' in listChoice ? listChoice.newName : undefined,
          onDuplicate: policy,
          onNumberCollision: numbers,
          titleFrom: titleFrom.filter((column) => !removedFallbacks.has(column)),
          headerRow,
          listWords: importWordDecisions(platformWords, decidedWords),
          mapContext: context,
        }
      : null;

  const counts = useMemo(
    () =>
      analysis && importMapping && catalog
        ? countImport({
            dataRows: analysis.dataRows,
            columns: analysis.columns,
            mapping: importMapping,
            removedFallbacks,
            existingTitles: catalog.existingTitles,
            existingNumbers: catalog.existingNumbers,
            existingReleases: catalog.existingReleases,
            stageNames: catalog.mapContext.stageNames ?? [],
          })
        : null,
    [analysis, catalog, mapping, listChoice, policy, numbers, removedFallbacks, decidedWords, headerRow],
  );
  const blocker = counts ? importBlocker({ counts, headerRow, detectedHeaderRow, listChosen: listChoice !== null }) : null;

  const reasons = useMemo(() => (analysis && context && mapping ? columnReasons(analysis, context, mapping) : []), [analysis, context, mapping]);
  const walk = mapping?.walk ?? [];
  // A platform-list column is done once every word that is no platform of the catalogue has a decision.
  const isDone = (column: number) =>
    Boolean(mapping?.done.has(column)) ||
    (reasons[column]?.code === 'listWords' && wordsDecided(platformWords.filter((word) => word.columns.includes(column)), decidedWords));
  const undone = walk.filter((column) => !isDone(column));

  const reasonTextOf = (column: number): string | null => {
    const reason = reasons[column];
    if (!reason) return null;
    const displaced = mapping?.displaced.get(column);
    if (reason.code === 'displaced' && displaced && context) {
      return translate('Was {field}. {col} took it.', { field: targetLabel(displaced.had, context), col: headerOf(displaced.by) });
    }
    const column_ = columns[column];
    if (reason.code === 'taken' && column_?.proposal && context) {
      const holder = holderOf({ ...mapping!, targets }, column, column_.proposal);
      return lookReasonText(reason, holder >= 0 ? { col: headerOf(holder), field: targetLabel(column_.proposal, context) } : {});
    }
    return lookReasonText(reason);
  };

  const marks: HeaderMark[] = columns.map((_, column) => {
    const inWalk = walk.includes(column);
    return { why: inWalk ? (reasonTextOf(column) ?? '') : null, looked: inWalk && isDone(column) };
  });

  const busyNow = busy !== null;
  const loading = !sheet || !catalog || reading !== null;

  const leave = useLeaveGuard({
    dirty,
    busy: busyNow,
    title: translate('Leave the import?'),
    message: translate('If you stop now, everything you set up here is lost.'),
    note: translate('Your catalog and your file are not changed.'),
    confirmLabel: translate('Discard setup'),
    cancelLabel: translate('Keep setting up'),
    close: onCancel,
  });

  const closePopover = () => {
    setOpenColumn(null);
    setAsking(false);
  };

  const openColumnAt = (column: number, mode?: PopoverMode) => {
    const button = headerButtons.current[column];
    if (!button) return;
    button.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const inWalk = walk.includes(column);
    const hasWords = targets[column]?.kind === 'platformList';
    setOpenPanel(null);
    setOpenColumn({ column, mode: mode ?? (hasWords ? 'words' : inWalk && reasons[column] ? 'choices' : 'all'), anchor: button.getBoundingClientRect() });
  };

  const moveOn = (from: number | null, state: MappingState) => {
    const next = state.walk.find((column) => column !== from && !state.done.has(column) && (from === null || column > from)) ??
      state.walk.find((column) => column !== from && !state.done.has(column));
    if (next === undefined) {
      closePopover();
      requestAnimationFrame(() => importButton.current?.focus());
      return;
    }
    requestAnimationFrame(() => openColumnAt(next));
  };

  const confirmColumn = (column: number) => {
    if (!mapping) return;
    const state = { ...mapping, done: new Set(mapping.done).add(column) };
    update(() => ({ state }));
    moveOn(column, state);
  };

  const pick = (column: number, target: ImportTarget, back: boolean) => {
    if (!mapping || !context) return;
    let state = back ? giveBack(mapping, column) : takeTarget(mapping, column, target);
    const inWalk = state.walk.includes(column);
    if (inWalk) state = { ...state, done: new Set(state.done).add(column) };
    update(() => ({ state }));
    setAnnouncement(target.kind === 'skip' ? translate('Now it is skipped.') : translate('Now it becomes {what}.', { what: whatOf(target, columns[column]?.header ?? '', context) }));
    if (inWalk) moveOn(column, state);
    else closePopover();
  };

  const startImport = async () => {
    if (blocker || loading || busyNow || !importMapping || !prepared || !counts) return;
    if (!importMapping.listId && !importMapping.newListName) return;
    setFooterError(null);
    stopAsked.current = false;
    setBusy('copying');
    const outcome = await importWithCopy(db, prepared.rows, importMapping, {
      fromWorkbook: isWorkbookFile(file.path),
      onCopying: (copying) => setBusy(copying ? 'copying' : 'importing'),
      onProgress: pacedProgress((done, total, stage) => setProgress({ done, total, stage }), PROGRESS_EVERY_MS),
      shouldAbort: () => stopAsked.current,
    });
    setBusy(null);
    setProgress(null);
    if (outcome.kind === 'error') setFooterError(outcome.text);
    else onDone(outcome.result);
  };

  // Ending or skipping the introduction or the guide marks it seen and leaves the sheet at its start.
  const endIntro = () => {
    markImportIntroSeen();
    setIntro({ kind: 'none' });
    requestAnimationFrame(() => {
      sheetArea.current?.scrollTo({ left: 0, top: 0 });
      (card.current?.querySelector<HTMLElement>('.ic-look-button') ?? importButton.current)?.focus();
    });
  };

  // Escape skips the pictures; the guide ends itself. Otherwise it closes the
  // take question, the popover, the panel, then the window.
  useModalKeys(tabRoot, {
    onEscape: () => {
      if (intro.kind === 'pictures') return endIntro();
      if (intro.kind === 'guide' || asking) return;
      if (openColumn) {
        const column = openColumn.column;
        closePopover();
        headerButtons.current[column]?.focus();
      } else if (openPanel) setOpenPanel(null);
      else void leave.requestClose();
    },
  });

  // N confirms the open yellow column and moves on, or opens the first undone one.
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'n' && event.key !== 'N') return;
      if (event.ctrlKey || event.metaKey || event.altKey || isTextField(document.activeElement) || loading || busyNow || asking || intro.kind === 'pictures') return;
      event.preventDefault();
      if (openColumn && walk.includes(openColumn.column)) confirmColumn(openColumn.column);
      else if (!openColumn && undone.length > 0) openColumnAt(undone[0]);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  });

  useEffect(() => {
    card.current?.focus({ preventScroll: true });
  }, []);

  const headTitle =
    file.sheetNames.length > 1 ? `${file.fileName}${translate(', sheet “{name}”', { name: sheetName })}` : file.fileName;

  const footNote = (() => {
    if (!counts || !analysis || !sheet) return '';
    const items: Array<[string, number]> = [];
    if (blocker) items.push([blocker.text, 2]);
    if (undone.length > 0) {
      items.push([
        `${translatePlural(undone.length, '{n} column not looked at yet.', '{n} columns not looked at yet.')} ${translatePlural(undone.length, 'It imports as quillmar guessed.', 'They import as quillmar guessed.')}`,
        2,
      ]);
    }
    const marksTotal = counts.unknownMarks.reduce((sum, entry) => sum + entry.count, 0);
    if (marksTotal > 0) {
      const [first] = counts.unknownMarks;
      const said =
        counts.unknownMarks.length > 1
          ? translatePlural(marksTotal, '{total} mark in {n} platform columns comes in as Not marked.', '{total} marks in {n} platform columns come in as Not marked.', { total: marksTotal, n: counts.unknownMarks.length })
          : first.words.length === 1
            ? translatePlural(first.count, '{n} “{word}” mark in {col} comes in as Not marked.', '{n} “{word}” marks in {col} come in as Not marked.', { word: first.words[0], col: headerOf(first.column) })
            : translatePlural(first.count, '{n} mark in {col} comes in as Not marked.', '{n} marks in {col} come in as Not marked.', { col: headerOf(first.column) });
      items.push([`${said} ${translatePlural(marksTotal, 'Change it after the import with the brush.', 'Change them after the import with the brush.')}`, 2]);
    }
    if (sheet.links > 0 || sheet.colored > 0) {
      items.push([
        sheet.links > 0 && sheet.colored > 0
          ? translate('Links and cell colours stay in the file.')
          : sheet.links > 0
            ? translate('Links stay in the file.')
            : translate('Cell colours stay in the file.'),
        1,
      ]);
    }
    if (titleIndex >= 0 && columns[titleIndex]?.header.trim().toLowerCase() !== 'title') {
      const names = counts.titleCols.map(headerOf);
      items.push([
        names.length > 1
          ? translate('Titles come from {names}. Rows where all are empty are left out.', { names: joinList(names) })
          : translate('Titles come from {names}. Rows where it is empty are left out.', { names: names[0] ?? '' }),
        2,
      ]);
    }
    let budget = 2;
    const taken: string[] = [];
    for (const [text, cost] of items) {
      if (cost > budget) continue;
      taken.push(text);
      budget -= cost;
    }
    return taken.join(' ');
  })();

  const importLabel = !counts
    ? translate('Import')
    : counts.updates > 0
      ? translate('Import {insert} + update {update}', { insert: counts.newTracks, update: counts.updates })
      : translatePlural(counts.newTracks, 'Import {n} track', 'Import {n} tracks');

  const popover = (() => {
    if (!openColumn || !analysis || !context || !mapping) return null;
    const { column } = openColumn;
    const info = columns[column];
    if (!info) return null;
    const reason = reasons[column];
    const inWalk = walk.includes(column);
    const displaced = mapping.displaced.get(column);
    const proposalHolder = info.proposal ? holderOf(mapping, column, info.proposal) : -1;
    const offered = reason
      ? popoverChoices({
          column: info,
          reason,
          target: targets[column],
          context,
          holder: proposalHolder >= 0 ? headerOf(proposalHolder) : undefined,
          displaced: displaced ? { ...displaced, takerHeader: headerOf(displaced.by) } : undefined,
        })
      : [];
    // A done column sent elsewhere from the full list keeps that target first.
    const current = targets[column];
    const offeredAlready = offered.some((entry) => (entry.target.kind === 'skip' ? current.kind === 'skip' : targetKey(entry.target) !== null && targetKey(entry.target) === targetKey(current)));
    const choices =
      mapping.done.has(column) && !offeredAlready
        ? [{ target: current, label: translate('Becomes {what}', { what: whatOf(current, info.header, context) }), say: translate('Picked from the full list.'), suggested: false, giveBack: false }, ...offered]
        : offered;
    const position = walk.indexOf(column);
    const proposed: AliasPlatform[] = targets.flatMap((target) => (target.kind === 'platform' && target.platformId === null ? [{ name: target.name, platformId: null }] : []));
    const bounds = (sheetArea.current ?? card.current)?.getBoundingClientRect() ?? new DOMRect(0, 0, window.innerWidth, window.innerHeight);
    const title = inWalk
      ? translate('{title}, column {at} of {of}', { title: headerOf(column), at: position + 1, of: walk.length })
      : translate('Where {title} goes', { title: headerOf(column) });
    const note = (() => {
      const target = targets[column];
      if (target.kind === 'platform') {
        const odd = counts?.unknownMarks.find((entry) => entry.column === column);
        if (!odd) return null;
        const shown = odd.words.slice(0, 3).map((word) => `“${word}”`);
        const say = odd.words.length > 3 ? translate('{list} and {n} more', { list: shown.join(', '), n: odd.words.length - 3 }) : orList(shown);
        return `${translatePlural(odd.count, '{n} cell says {say}.', '{n} cells say {say}.', { say })} ${translatePlural(odd.count, 'It comes in as Not marked.', 'They come in as Not marked.')} ${translatePlural(odd.count, 'Change it after the import with the brush.', 'Change them after the import with the brush.')}`;
      }
      if (reason?.code === 'unreadable') {
        const n = countUnreadable(analysis.dataRows, column, info.suggestion);
        const first =
          reason.kind === 'date'
            ? translatePlural(n, '{n} cell isn’t a date', '{n} cells aren’t dates')
            : reason.kind === 'year'
              ? translatePlural(n, '{n} cell isn’t a year', '{n} cells aren’t years')
              : translatePlural(n, '{n} cell isn’t a BPM number', '{n} cells aren’t BPM numbers');
        return `${first}. ${translatePlural(n, 'It comes in empty.', 'They come in empty.')}`;
      }
      if (target.kind === 'track' && target.key === 'stage') {
        const stages = inProgressCount(analysis.dataRows, column, catalog?.mapContext.stageNames ?? []);
        if (stages.count === 0) return null;
        const words = stages.words.map((word) => `“${word}”`).join(', ');
        const first = translatePlural(stages.count, '{n} track goes to In progress: {words}.', '{n} tracks go to In progress: {words}.', { words });
        return stages.rest > 0 ? `${first} ${translate('The rest go to the catalog.')}` : first;
      }
      if (column === titleIndex) {
        const links = urlTitleCount(analysis.dataRows, counts?.titleCols ?? [column]);
        if (links.count > 0 && links.example) {
          return translatePlural(links.count, '{n} name is read from store links, like “{example}”.', '{n} names are read from store links, like “{example}”.', { example: links.example });
        }
      }
      return null;
    })();
    return (
      <ColumnPopover
        key={column}
        column={info}
        title={title}
        target={targets[column]}
        walk={inWalk ? { at: position + 1, of: walk.length, last: undone.filter((other) => other !== column).length === 0 } : null}
        reasonText={inWalk ? reasonTextOf(column) : null}
        note={note}
        titleChain={
          column === titleIndex
            ? {
                columns: analysis.titleFallbacks
                  .filter((other) => other !== column)
                  .map((other) => ({ index: other, name: headerOf(other), on: !removedFallbacks.has(other) })),
                onToggle: (other) =>
                  update((was) => {
                    const removed = new Set(was.removed);
                    if (removed.has(other)) removed.delete(other);
                    else removed.add(other);
                    return { removed };
                  }),
              }
            : null
        }
        mode={openColumn.mode}
        choices={choices}
        context={context}
        proposedPlatforms={proposed}
        words={targets[column].kind === 'platformList' ? platformWords.filter((word) => word.columns.includes(column)) : []}
        decisions={decidedWords}
        holderOf={(target) => {
          const holder = holderOf(mapping, column, target);
          return holder >= 0 ? headerOf(holder) : null;
        }}
        anchor={openColumn.anchor}
        bounds={bounds}
        onPick={(target, back) => pick(column, target, back)}
        onWord={(key, decision) => update((was) => ({ words: new Map(was.words).set(key, decision) }))}
        onAllWordsNew={() =>
          update((was) => {
            const words = new Map(was.words);
            for (const word of platformWords) {
              if (word.columns.includes(column) && word.match.kind !== 'exact') words.set(word.key, { name: word.match.kind === 'preset' ? word.match.name : word.word, platformId: null });
            }
            return { words };
          })
        }
        onAssumed={(assumed) =>
          update((was) => ({ state: { ...was.state, targets: was.state.targets.map((target, at) => (at === column ? { kind: 'platformList', assumed } : target)) } }))
        }
        onNameSet={(target) => update((was) => ({ state: takeTarget(was.state, column, target) }))}
        onMode={(mode) => setOpenColumn({ ...openColumn, mode })}
        onNext={() => confirmColumn(column)}
        onBack={() => {
          const previous = walk[position - 1];
          if (previous !== undefined) openColumnAt(previous);
        }}
        onClose={closePopover}
        onAsking={setAsking}
      />
    );
  })();

  const guideFacts = ((): GuideFacts | null => {
    if (intro.kind !== 'guide' || loading || !analysis || !counts || !context || !mapping) return null;
    const chosen = listChoice && 'listId' in listChoice ? lists.find((list) => list.id === listChoice.listId)?.name : listChoice?.newName;
    const titled = titleIndex < 0 ? [] : analysis.dataRows.filter((row) => rowName(row, counts.titleCols, headerOf).name !== '');
    const platformAt = targets.findIndex((target) => target.kind === 'platform');
    const platform = targets[platformAt];
    const listAt = targets.findIndex((target) => target.kind === 'vocab' || target.kind === 'newVocab' || (target.kind === 'track' && target.key === 'tags'));
    const fieldAt = targets.findIndex((target) => target.kind === 'field' || target.kind === 'newField');
    const namedAt = listAt >= 0 ? listAt : fieldAt;
    return {
      newTracks: counts.newTracks,
      listName: `“${chosen ?? ''}”`,
      inCatalogue: counts.inCatalogue,
      policy,
      titleColumn: titleIndex >= 0 ? headerOf(titleIndex) : null,
      platform:
        platform?.kind === 'platform'
          ? {
              index: platformAt,
              column: headerOf(platformAt),
              name: platform.name,
              pairs: frequentStatusWords(titled.map((row) => row[platformAt] ?? ''), statusLabel),
            }
          : null,
      list: namedAt >= 0 ? { index: namedAt, column: headerOf(namedAt), name: targetLabel(targets[namedAt], context), kind: listAt >= 0 ? 'list' : 'field' } : null,
      yellow: undone.length,
    };
  })();

  const readingHead = readError
    ? translate("Couldn't read this sheet")
    : file.sheetNames.length > 1
      ? translate('Reading “{name}”', { name: sheetName })
      : translate('Reading the file');
  const readingLine =
    reading?.stage === 'converting' && reading.total > 0
      ? translate('Reading rows — {done} of {total}', { done: reading.done, total: reading.total })
      : reading?.stage === 'parsing'
        ? translate('Unpacking the sheet — this is the slow part on a big workbook')
        : reading
          ? translate('Opening the workbook')
          : translate('Reading your catalog to match against');

  return createPortal(
    <div className="kit-scrim ic-scrim" onMouseDown={leave.onScrimMouseDown}>
      <div
        ref={card}
        className={`ic-window${leave.nudging ? ' is-nudging' : ''}`}
        role="dialog"
        aria-modal="true"
        aria-label={translate('Import tracks')}
        tabIndex={-1}
        onMouseDown={() => {
          if (openColumn && !asking) closePopover();
        }}
      >
        <header className="ic-head">
          <div className="ic-head-text">
            <h2 className="ic-title">{translate('Import tracks')}</h2>
            <span className="ic-file">{headTitle}</span>
            {prepared?.disco && <span className="ic-note">{translate('This is a DISCO export. Columns are set up for it.')}</span>}
          </div>
          {file.sheetNames.length > 1 && sheet && intro.kind === 'none' && (
            <button type="button" className="kit-button" disabled={busyNow} aria-expanded={openPanel === 'sheet'} onClick={() => setOpenPanel(openPanel === 'sheet' ? null : 'sheet')}>
              {translate('Change sheet')}
            </button>
          )}
          {intro.kind === 'none' && (
            <button
              type="button"
              className="kit-icon-button ic-help"
              disabled={busyNow}
              aria-label={translate('How the import works')}
              data-tip={translate('How the import works')}
              onClick={() => {
                closePopover();
                setOpenPanel(null);
                setWithPictures(true);
                setIntro({ kind: 'pictures', step: 1 });
              }}
            >
              ?
            </button>
          )}
          <button type="button" className="kit-icon-button ic-close" disabled={busyNow} aria-label={translate('Close')} data-tip={translate('Close')} onClick={() => void leave.requestClose()}>
            ×
          </button>
        </header>

        {intro.kind === 'pictures' ? (
          <section className="ic-intro onb-intro">
            <ImportIntroSteps
              step={intro.step}
              lastLabel={translate('Next')}
              onBack={() => setIntro({ kind: 'pictures', step: 1 })}
              onNext={() => setIntro(intro.step === 1 ? { kind: 'pictures', step: 2 } : { kind: 'guide' })}
              onSkip={endIntro}
            />
          </section>
        ) : loading || readError || catalogError ? (
          <section className="ic-reading" aria-busy={!readError && !catalogError}>
            <h3 className="ic-reading-head">{readError || catalogError ? translate("Couldn't read this sheet") : readingHead}</h3>
            {readError || catalogError ? (
              <p className="ic-blocker">{readError ?? catalogError}</p>
            ) : (
              <>
                <p className="ic-note">{readingLine}</p>
                <progress className="ic-progress" max={reading?.total || undefined} value={reading?.stage === 'converting' && reading.total > 0 ? reading.done : undefined} />
              </>
            )}
            <dl className="ic-facts">
              <dt>{translate('File')}</dt>
              <dd>{file.fileName}</dd>
              <dt>{translate('Size')}</dt>
              <dd>{formatFileSize(file.bytes)}</dd>
              <dt>{translate('Sheets')}</dt>
              <dd className="ic-chips">
                {file.sheetNames.map((name, at) => (
                  <button key={name} type="button" className={`ic-chip is-button${at === sheetIndex ? ' is-on' : ''}`} onClick={() => setSheetIndex(at)}>
                    {name}
                  </button>
                ))}
              </dd>
            </dl>
          </section>
        ) : (
          analysis &&
          counts &&
          mapping &&
          context && (
            <>
              <ImportBar
                counts={counts}
                lists={lists}
                listChoice={listChoice}
                listColor={
                  listChoice && 'listId' in listChoice
                    ? listColorOf(lists)(listChoice.listId)
                    : listColorOf([...lists, { id: '', color: null }])('')
                }
                policy={policy}
                numbers={numbers}
                releaseSources={releaseSources(targets, columns.map((column) => column.header), headerOf)}
                versions={{ joined: prepared?.folded ?? 0, orphans: prepared?.orphans ?? 0 }}
                blocker={blocker}
                walk={{ done: walk.length - undone.length, total: walk.length, open: openColumn !== null && walk.includes(openColumn.column) }}
                openPanel={openPanel}
                headerRow={headerRow}
                rows={prepared?.rows ?? []}
                sheetNames={file.sheetNames}
                sheetIndex={sheetIndex}
                reducedMotion={isMotionReduced()}
                onPanel={(panel) => {
                  setOpenPanel(panel);
                  closePopover();
                }}
                onList={(choice) => {
                  setListChoice(choice);
                  setDirty(true);
                }}
                onPolicy={(next) => {
                  setPolicy(next);
                  setDirty(true);
                }}
                onNumbers={(next) => {
                  setNumbers(next);
                  setDirty(true);
                }}
                onHeaderRow={(row) => {
                  setChosenHeaderRow({ sheet: sheetName, row });
                  setEdited(null);
                  closePopover();
                  setDirty(true);
                }}
                onSheet={(index) => {
                  setSheetIndex(index);
                  setEdited(null);
                  closePopover();
                  setOpenPanel(null);
                }}
                onLookAt={() => undone.length > 0 && openColumnAt(undone[0])}
              />
              <div className="ic-sheet-area" ref={sheetArea}>
                <SheetPreview
                  columns={columns}
                  targets={targets}
                  marks={marks}
                  context={context}
                  dataRows={analysis.dataRows}
                  headerRow={headerRow}
                  titleCols={counts.titleCols}
                  inCatalogue={(title) => catalog!.existingTitles.has(title.toLowerCase())}
                  skipDuplicates={policy === 'skip'}
                  words={importMapping!.listWords}
                  openColumn={openColumn?.column ?? null}
                  onOpenColumn={(column) => (openColumn?.column === column ? closePopover() : openColumnAt(column))}
                  onRowButton={() => setOpenPanel(openPanel === 'row' ? null : 'row')}
                  headerButtons={headerButtons}
                />
              </div>
              {popover}
            </>
          )
        )}

        <footer className="ic-foot">
          {busy === 'copying' ? (
            <p className="ic-foot-note">{translate('Saving a copy of your catalog first…')}</p>
          ) : busy === 'importing' && progress ? (
            <div className="ic-foot-progress">
              <span>
                {progress.stage === 'releases'
                  ? translate('Saving releases… {done} of {total}', { done: progress.done, total: progress.total })
                  : translate('Importing… {done} of {total} rows', { done: progress.done, total: progress.total })}
              </span>
              <progress className="ic-progress" max={progress.total || 1} value={progress.done} />
              <button type="button" className="kit-button" onClick={() => (stopAsked.current = true)}>
                {translate('Stop')}
              </button>
            </div>
          ) : (
            <p className={`ic-foot-note${footerError ? ' is-error' : ''}`}>{footerError ?? footNote}</p>
          )}
          <button type="button" className="kit-button" disabled={busyNow} onClick={() => void leave.requestClose()}>
            {translate('Cancel')}
          </button>
          <button
            ref={importButton}
            type="button"
            className={`kit-button ic-import${undone.length === 0 ? ' is-accent' : ' is-outlined'}`}
            disabled={blocker !== null || loading || busyNow || intro.kind === 'pictures'}
            onClick={() => void startImport()}
          >
            {importLabel}
          </button>
        </footer>
        <div className="visually-hidden" aria-live="polite">
          {announcement}
        </div>
        {intro.kind === 'guide' && (
          <ImportGuide
            facts={guideFacts}
            root={card}
            sheet={sheetArea}
            cardRef={guideCard}
            reducedMotion={isMotionReduced()}
            onOpenPopover={() => undone.length > 0 && openColumnAt(undone[0], 'choices')}
            onClosePopover={closePopover}
            onBackToPictures={withPictures ? () => setIntro({ kind: 'pictures', step: 2 }) : null}
            onEnd={endIntro}
          />
        )}
      </div>
    </div>,
    document.body,
  );
}
