// The import window: a read sheet with every column's target, the bar that
// says what comes in where, and the Import button that runs the engine
// after a safety copy.
import { useEffect, useMemo, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import type { SpreadsheetFile } from '../exchange/openSpreadsheet';
import { isWorkbookFile } from '../exchange/spreadsheetFiles';
import { listColorOf } from '../fields/listColours';
import { translate } from '../i18n/translate';
import { useLeaveGuard } from '../kit/useLeaveGuard';
import { useModalKeys } from '../kit/useModalKeys';
import type { CatalogList } from '../store/catalog/catalogTypes';
import type { CatalogDb } from '../store/db/catalogDb';
import { analyseSheet } from './analyseSheet';
import { findDiscoListColumn } from './discoExport';
import { findHeaderRow } from './headerRow';
import { ImportBar, type BarPanel, type ListChoice } from './ImportBar';
import { ImportFoot, type Busy, type ImportProgress } from './ImportFoot';
import { importFootNote } from './importFootNote';
import { importGuideFacts } from './importGuideFacts';
import { ImportHead } from './ImportHead';
import { initialMapping, windowRows } from './importSetup';
import type { DuplicatePolicy, ImportResult, NumberPolicy } from './importTypes';
import { importWithCopy } from './importWithCopy';
import { OpenColumnPopover } from './OpenColumnPopover';
import { SheetPreview } from './SheetPreview';
import { SheetReading } from './SheetReading';
import { isMotionReduced } from '../kit/motion';
import type { ImportStart } from '../window/dialogs';
import { ImportGuide } from '../onboarding/ImportGuide';
import { ImportIntroSteps } from '../onboarding/ImportIntroSteps';
import { isImportIntroSeen, markImportIntroSeen } from '../store/catalog/onboardingState';
import { pacedProgress } from './pacedProgress';
import { useColumnWalk } from './useColumnWalk';
import { useImportCatalog } from './useImportCatalog';
import { useImportPlan } from './useImportPlan';
import { useMappingEdits } from './useMappingEdits';
import { useSheetRead } from './useSheetRead';
import { useWalkKey } from './useWalkKey';
import './importWizard.css';
import { releaseSources } from './importWizardTexts';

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

// How often the running import's progress is drawn.
const PROGRESS_EVERY_MS = 250;

type Intro = { kind: 'none' } | { kind: 'pictures'; step: 1 | 2 } | { kind: 'guide' };

export function ImportWizard({ db, file, lists, shownListId, start, onCancel, onDone }: ImportWizardProps) {
  const card = useRef<HTMLDivElement>(null);
  const guideCard = useRef<HTMLDivElement>(null);
  // Tab stays among the guide card's buttons while the guide shows.
  const tabRoot = useMemo(() => ({ get current(): HTMLElement | null { return guideCard.current ?? card.current; } }), []);
  const sheetArea = useRef<HTMLDivElement>(null);
  const importButton = useRef<HTMLButtonElement>(null);
  const headerButtons = useRef<Array<HTMLButtonElement | null>>([]);
  const stopAsked = useRef(false);

  const { catalog, catalogError } = useImportCatalog(db);
  const [sheetIndex, setSheetIndex] = useState(0);
  const sheetName = file.sheetNames[sheetIndex] ?? file.sheetNames[0] ?? file.fileName;
  const { sheet, reading, readError } = useSheetRead(file, sheetName);
  const [chosenHeaderRow, setChosenHeaderRow] = useState<{ sheet: string; row: number } | null>(null);
  const [listChoice, setListChoice] = useState<ListChoice | null>(() => {
    const shown = shownListId && lists.some((list) => list.id === shownListId) ? shownListId : lists[0]?.id;
    return shown ? { listId: shown } : null;
  });
  const [policy, setPolicy] = useState<DuplicatePolicy>('skip');
  const [numbers, setNumbers] = useState<NumberPolicy>('keep');
  const [openPanel, setOpenPanel] = useState<BarPanel | null>(null);
  const [dirty, setDirty] = useState(false);
  const [busy, setBusy] = useState<Busy>(null);
  const [progress, setProgress] = useState<ImportProgress | null>(null);
  const [footerError, setFooterError] = useState<string | null>(null);
  const [intro, setIntro] = useState<Intro>(() =>
    isImportIntroSeen() ? { kind: 'none' } : start === 'pictures' ? { kind: 'pictures', step: 1 } : { kind: 'guide' },
  );
  const [withPictures, setWithPictures] = useState(start === 'pictures');

  const prepared = useMemo(() => (sheet ? windowRows(sheet.rows) : null), [sheet]);
  const detectedHeaderRow = useMemo(() => (prepared ? findHeaderRow(prepared.rows) : -1), [prepared]);
  const headerRow = chosenHeaderRow?.sheet === sheetName ? chosenHeaderRow.row : detectedHeaderRow;
  const context = catalog?.mapContext ?? null;
  const analysis = useMemo(() => (prepared && context ? analyseSheet(prepared.rows, context, headerRow) : null), [prepared, context, headerRow]);
  const initial = useMemo(() => (analysis && context ? initialMapping(analysis, context) : null), [analysis, context]);
  const { mapping, removedFallbacks, decidedWords, update, reset: resetEdits } = useMappingEdits(analysis, initial, setDirty);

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

  const { columns, targets, headerOf, titleIndex, platformWords, importMapping, counts, blocker, reasons, walk, undone, reasonTextOf, marks } = useImportPlan({
    analysis,
    context,
    catalog,
    mapping,
    removedFallbacks,
    decidedWords,
    listChoice,
    policy,
    numbers,
    headerRow,
    detectedHeaderRow,
  });

  const { openColumn, setOpenColumn, asking, setAsking, announcement, closePopover, openColumnAt, confirmColumn, pick } = useColumnWalk({
    headerButtons,
    importButton,
    mapping,
    context,
    columns,
    targets,
    walk,
    reasons,
    update,
    closePanel: () => setOpenPanel(null),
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

  useWalkKey({ off: loading || busyNow || asking || intro.kind === 'pictures', openColumn, walk, undone, confirmColumn, openColumnAt });

  useEffect(() => {
    card.current?.focus({ preventScroll: true });
  }, []);

  const headTitle =
    file.sheetNames.length > 1 ? `${file.fileName}${translate(', sheet “{name}”', { name: sheetName })}` : file.fileName;

  const footNote =
    counts && analysis && sheet ? importFootNote({ counts, blocker, undone: undone.length, sheet, columns, titleIndex, headerOf }) : '';

  const guideFacts =
    intro.kind === 'guide' && !loading && analysis && counts && context && mapping
      ? importGuideFacts({ counts, dataRows: analysis.dataRows, targets, context, lists, listChoice, policy, titleIndex, undone: undone.length, headerOf })
      : null;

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
        <ImportHead
          fileTitle={headTitle}
          disco={Boolean(prepared?.disco)}
          sheetButton={file.sheetNames.length > 1 && sheet !== null && intro.kind === 'none'}
          sheetOpen={openPanel === 'sheet'}
          helpButton={intro.kind === 'none'}
          busy={busyNow}
          onSheetButton={() => setOpenPanel(openPanel === 'sheet' ? null : 'sheet')}
          onHelp={() => {
            closePopover();
            setOpenPanel(null);
            setWithPictures(true);
            setIntro({ kind: 'pictures', step: 1 });
          }}
          onClose={() => void leave.requestClose()}
        />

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
          <SheetReading file={file} sheetName={sheetName} sheetIndex={sheetIndex} reading={reading} readError={readError} catalogError={catalogError} onSheet={setSheetIndex} />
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
                  resetEdits();
                  closePopover();
                  setDirty(true);
                }}
                onSheet={(index) => {
                  setSheetIndex(index);
                  resetEdits();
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
              {openColumn && (
                <OpenColumnPopover
                  open={openColumn}
                  analysis={analysis}
                  context={context}
                  mapping={mapping}
                  reasons={reasons}
                  walk={walk}
                  undone={undone}
                  counts={counts}
                  stageNames={catalog?.mapContext.stageNames ?? []}
                  titleIndex={titleIndex}
                  removedFallbacks={removedFallbacks}
                  platformWords={platformWords}
                  decidedWords={decidedWords}
                  headerOf={headerOf}
                  reasonTextOf={reasonTextOf}
                  boundsOf={() => (sheetArea.current ?? card.current)?.getBoundingClientRect() ?? new DOMRect(0, 0, window.innerWidth, window.innerHeight)}
                  update={update}
                  onPick={pick}
                  onConfirm={confirmColumn}
                  onOpenColumn={openColumnAt}
                  onMode={setOpenColumn}
                  onClose={closePopover}
                  onAsking={setAsking}
                />
              )}
            </>
          )
        )}

        <ImportFoot
          busy={busy}
          progress={progress}
          error={footerError}
          note={footNote}
          counts={counts}
          looked={undone.length === 0}
          importOff={blocker !== null || loading || busyNow || intro.kind === 'pictures'}
          importButton={importButton}
          onStop={() => (stopAsked.current = true)}
          onCancel={() => void leave.requestClose()}
          onImport={() => void startImport()}
        />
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
