// Every piece of the shared kit on one page, for the end-to-end suites and
// for looking at. Served by the tests only; never part of the program.
import '../../../interface/theme/tokens.css';
import '../../../interface/kit/kit.css';
import './gallery.css';
import { StrictMode, useMemo, useRef, useState, type ReactNode } from 'react';
import { createRoot } from 'react-dom/client';
import { installWindowsFonts } from '../../../interface/shell/fonts';
import { BrandMark } from '../../../interface/kit/BrandMark';
import { CardZone, CardZonesContext } from '../../../interface/kit/CardZone';
import { ConfirmDialog } from '../../../interface/kit/ConfirmDialog';
import { ConfirmProvider, useConfirm } from '../../../interface/kit/ConfirmProvider';
import { ContextMenuProvider, useContextMenu } from '../../../interface/kit/ContextMenu';
import { copyText } from '../../../interface/kit/copyText';
import { CopyButton } from '../../../interface/kit/CopyButton';
import { FieldRow } from '../../../interface/kit/FieldRow';
import { KeyCombo } from '../../../interface/kit/KeyCombo';
import type { MenuItem } from '../../../interface/kit/menuItems';
import { PickerPopover } from '../../../interface/kit/PickerPopover';
import { RadioGlyph } from '../../../interface/kit/RadioGlyph';
import { suppressPageContextMenu } from '../../../interface/kit/suppressPageContextMenu';
import { useInlineEdit } from '../../../interface/kit/useInlineEdit';
import { useLeaveGuard } from '../../../interface/kit/useLeaveGuard';
import { AutoText } from '../../../interface/kit/AutoText';
import { MatchOverlay } from '../../../interface/kit/MatchOverlay';
import { SearchTextContext } from '../../../interface/kit/SearchTextContext';
import { useSearchHighlights } from '../../../interface/kit/useSearchHighlights';

declare global {
  interface Window {
    galleryLog: string[];
  }
}
window.galleryLog = [];
const log = (line: string) => {
  window.galleryLog.push(line);
  const element = document.getElementById('log');
  if (element) element.textContent = line;
};

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className="gallery-section">
      <h2>{title}</h2>
      <div className="gallery-row">{children}</div>
    </section>
  );
}

function MenuTargets() {
  const openMenu = useContextMenu();
  const items: MenuItem[] = [
    { id: 'undo', label: 'Undo rename', hint: '⌘Z', onSelect: () => log('chose undo') },
    { id: 'live', label: 'Live', dot: 'uploaded', checked: true, onSelect: () => log('chose live') },
    { id: 'reject', label: 'Reject', dot: 'rejected', checked: false, onSelect: () => log('chose reject') },
    'sep',
    {
      id: 'move',
      label: 'Move to list',
      items: [
        { id: 'songs', label: 'Songs', swatch: { shape: 'circle', color: '#3987e5' }, onSelect: () => log('chose songs') },
        { id: 'loops', label: 'Loops', swatch: { shape: 'square', color: '#199e70' }, onSelect: () => log('chose loops') },
        { id: 'unfiled', label: 'Unfiled', swatch: { shape: 'tray', color: null }, onSelect: () => log('chose unfiled') },
      ],
    },
    { id: 'export', label: 'Export', sub: '3 tracks', disabled: true, note: 'Nothing is selected.' },
    'sep',
    { id: 'delete', label: 'Delete track', danger: true, hint: '⌘⌫', onSelect: () => log('chose delete') },
  ];
  const dead: MenuItem[] = [
    { id: 'a', label: 'Nothing here', disabled: true, note: 'Off for now.', onSelect: () => log('chose dead') },
    'sep',
    { id: 'b', label: 'Nor here', disabled: true, onSelect: () => log('chose dead') },
  ];
  return (
    <>
      <div
        className="gallery-target"
        data-testid="menu-target"
        tabIndex={0}
        onContextMenu={(event) => openMenu(event, { title: 'Night Drive', items, onClose: () => log('menu closed') })}
      >
        Right-click for the menu
      </div>
      <div className="gallery-target" data-testid="dead-target" onContextMenu={(event) => openMenu(event, { items: dead })}>
        All disabled
      </div>
    </>
  );
}

function Confirms() {
  const confirm = useConfirm();
  const [dirty, setDirty] = useState(false);
  const [open, setOpen] = useState(false);
  const guard = useLeaveGuard({
    dirty,
    busy: false,
    title: 'Leave without saving?',
    message: 'Your changes to this list are lost.',
    confirmLabel: 'Leave',
    close: () => {
      setOpen(false);
      log('editor closed');
    },
  });
  return (
    <>
      <button
        type="button"
        className="kit-button"
        data-testid="ask"
        onClick={async () =>
          log(
            `confirm ${await confirm({ title: 'Delete “Night Drive”?', message: 'The track and its statuses go.', note: 'Undo brings it back.', confirmLabel: 'Delete' })}`,
          )
        }
      >
        Delete…
      </button>
      <button type="button" className="kit-button" onClick={async () => log(`confirm ${await confirm({ title: 'Merge tracks?', message: 'Both become one.', confirmLabel: 'Merge', danger: false })}`)}>
        Merge…
      </button>
      <button type="button" className="kit-button" data-testid="editor" onClick={() => setOpen(true)}>
        Edit list…
      </button>
      <button type="button" className="kit-button" disabled>
        Disabled
      </button>
      {open && (
        <ConfirmDialog
          title="Edit list"
          confirmLabel="Save"
          danger={false}
          className={guard.nudging ? 'is-nudging' : undefined}
          initialFocus="cancel"
          onCancel={() => void guard.requestClose()}
          onConfirm={() => setOpen(false)}
        >
          <label className="gallery-check">
            <input type="checkbox" checked={dirty} onChange={(event) => setDirty(event.target.checked)} /> Changed
          </label>
        </ConfirmDialog>
      )}
    </>
  );
}

function Copies() {
  const message = (text: string) => log(`message ${text}`);
  return (
    <>
      <CopyButton value="PQ-0123" label="Catalog number" message={message} />
      <CopyButton value="USRC17607839" label="ISRC" message={message} variant="icon" />
      <CopyButton value="   " label="Nothing" message={message} />
      <button type="button" className="kit-button" data-testid="copy-blank" onClick={async () => log(`blank copy ${await copyText('   ', 'Blank', message)}`)}>
        Copy spaces
      </button>
    </>
  );
}

function InlineField() {
  const [saved, setSaved] = useState('Night Drive');
  const edit = useInlineEdit({
    stored: saved,
    save: (text) => {
      setSaved(text);
      log(`saved ${text}`);
    },
  });
  return (
    <input
      className="kit-input"
      data-testid="inline"
      aria-label="Title"
      value={edit.value}
      onChange={(event) => edit.change(event.target.value)}
      onKeyDown={edit.onKeyDown}
      onBlur={edit.leave}
    />
  );
}

function Picker() {
  const anchor = useRef<HTMLButtonElement>(null);
  const [open, setOpen] = useState(false);
  const items = useMemo(
    () => ['Ambient', 'Ambient Pop', 'Cinematic', 'Corporate', 'House', 'Lofi / Chill Beats'].map((label) => ({ id: label, label, meta: label === 'House' ? '12' : undefined })),
    [],
  );
  return (
    <>
      <button ref={anchor} type="button" className="kit-button" data-testid="picker" onClick={() => setOpen(!open)}>
        Genre…
      </button>
      {open && (
        <PickerPopover
          anchor={anchor.current}
          items={items}
          label="Genre"
          placeholder="Find or add a genre"
          emptyNote="No genres yet."
          onPick={(item) => {
            log(`picked ${item.label}`);
            setOpen(false);
          }}
          onCreate={(name) => {
            log(`created ${name}`);
            setOpen(false);
          }}
          footer={{ label: 'Edit genres…', onSelect: () => log('footer') }}
          onClose={() => setOpen(false)}
        />
      )}
    </>
  );
}

function Zones() {
  const [zones, setZones] = useState({ open: true, signal: 0 });
  const message = (text: string) => log(`message ${text}`);
  return (
    <div className="gallery-card">
      <div className="gallery-row">
        <button type="button" className="kit-button" onClick={() => setZones({ open: false, signal: zones.signal + 1 })}>
          Close all
        </button>
        <button type="button" className="kit-button" onClick={() => setZones({ open: true, signal: zones.signal + 1 })}>
          Open all
        </button>
      </div>
      <CardZonesContext.Provider value={zones}>
        <CardZone id="metadata" title="Metadata" action={<CopyButton value="120" label="BPM" message={message} variant="icon" />}>
          <FieldRow label="BPM" copyValue="120" onCopy={() => log('row copy')} onClear={() => log('row clear')}>
            120
          </FieldRow>
          <FieldRow label="Key" labelNote="optional" copyValue="" onCopy={() => log('row copy')} onClear={() => log('row clear')}>
            <span className="gallery-faint">—</span>
          </FieldRow>
        </CardZone>
        <CardZone id="codes" title="Codes" initiallyOpen={false}>
          <FieldRow label="ISRC" copyValue="USRC17607839">
            USRC17607839
          </FieldRow>
        </CardZone>
      </CardZonesContext.Provider>
    </div>
  );
}

/** A search box over a small card: plain text, an input and a text on the accent colour. */
function SearchMarks() {
  const [search, setSearch] = useState('');
  const [note, setNote] = useState('Rainy night drive');
  const card = useRef<HTMLDivElement>(null);
  useSearchHighlights(card, search);
  return (
    <SearchTextContext.Provider value={search}>
      <input className="kit-input" data-testid="search" aria-label="Search" value={search} onChange={(event) => setSearch(event.target.value)} />
      <div ref={card} className="gallery-card" data-testid="search-card">
        <p data-testid="plain-text">A slow drive through the city</p>
        <span className="gallery-accent" data-testid="accent-text">Drive on accent</span>
        <span className="gallery-field">
          <input className="kit-input" data-testid="note" aria-label="Note" value={note} onChange={(event) => setNote(event.target.value)} />
          <MatchOverlay value={note} />
        </span>
      </div>
    </SearchTextContext.Provider>
  );
}

const LYRICS = ['Verse one, in the rain', 'Verse two, by the sea', 'Bridge, slower', 'Verse three, night falls', 'Outro, the chorus again'].join('\n');

/** A tall text under a search of its own: it opens by itself on a match until the user folds it. */
function SearchedAutoText() {
  const [search, setSearch] = useState('');
  const [text, setText] = useState(LYRICS);
  return (
    <SearchTextContext.Provider value={search}>
      <input className="kit-input" data-testid="autotext-search" aria-label="Search the lyrics" value={search} onChange={(event) => setSearch(event.target.value)} />
      <div className="gallery-card" data-testid="autotext-card">
        <AutoText value={text} onChange={setText} ariaLabel="Lyrics" minHeight={40} peekHeight={48} />
      </div>
    </SearchTextContext.Provider>
  );
}

function Gallery() {
  const [choice, setChoice] = useState('cozy');
  return (
    <ConfirmProvider>
      <ContextMenuProvider>
        <main className="gallery">
          <header className="gallery-head">
            <BrandMark size={32} />
            <BrandMark size={64} />
            <h1>Kit</h1>
          </header>
          <Section title="Context menu">
            <MenuTargets />
            <input className="kit-input" data-testid="text-field" aria-label="Text" defaultValue="Text keeps its menu" />
          </Section>
          <Section title="Confirm">
            <Confirms />
          </Section>
          <Section title="Copy">
            <Copies />
          </Section>
          <Section title="Inline edit and picker">
            <InlineField />
            <Picker />
          </Section>
          <Section title="Keys and choices">
            <KeyCombo combo="⇧⌘Z" />
            <KeyCombo combo="⌃⌘→" />
            <KeyCombo combo="⌘↑" />
            <KeyCombo combo="⌘⌫" />
            {['cozy', 'compact'].map((value) => (
              <button key={value} type="button" className="gallery-choice" role="radio" aria-checked={choice === value} onClick={() => setChoice(value)}>
                <RadioGlyph checked={choice === value} /> {value}
              </button>
            ))}
          </Section>
          <Section title="Card">
            <Zones />
          </Section>
          <Section title="Search marks">
            <SearchMarks />
            <SearchedAutoText />
          </Section>
          <p id="log" className="gallery-log" aria-live="polite" />
        </main>
      </ContextMenuProvider>
    </ConfirmProvider>
  );
}

installWindowsFonts();
suppressPageContextMenu();
createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <Gallery />
  </StrictMode>,
);
