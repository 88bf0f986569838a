// Creating or editing a list: its name, its colour and the platforms its
// tracks are tracked on.
import { useEffect, useMemo, useRef, useState } from 'react';
import { translate } from '../i18n';
import { unlessConfirmOpen } from '../kit/ConfirmDialog';
import { DialogFrame, DialogTitle } from '../kit/DialogFrame';
import { useLeaveGuard } from '../kit/useLeaveGuard';
import { loadAllPlatforms, loadPlatformGroups } from '../store/catalog/catalogReads';
import type { Platform, PlatformGroup } from '../store/catalog/catalogTypes';
import { loadListPlatformIds } from '../store/catalog/lists';
import type { CatalogDb } from '../store/db/catalogDb';
import { hueOf, isHueColor } from '../fields/listColours';
import { ListColourPopover } from './ListColourPopover';
import { chosenAtStart, chosenInShownOrder, dirtyKey, platformSections, shownPlatforms } from './listEditorModel';
import { saveList } from './saveList';
import './lists.css';

export interface ListEditorDialogProps {
  db: CatalogDb;
  listId: string | null;
  initialName: string;
  initialColor: string | null;
  onClose(): void;
  /** After a save; the shell reloads, closes and reports. */
  onSaved(listId: string, name: string): void | Promise<void>;
  onOpenPlatformSettings(): void;
}

interface Loaded {
  groups: PlatformGroup[];
  shown: Platform[];
  chosen: string[];
}

async function loadEditor(db: CatalogDb, listId: string | null): Promise<Loaded> {
  const [groups, all, listPlatformIds] = await Promise.all([
    loadPlatformGroups(db),
    loadAllPlatforms(db),
    listId === null ? Promise.resolve(null) : loadListPlatformIds(db, listId),
  ]);
  const shown = shownPlatforms(all, listPlatformIds ?? []);
  return { groups, shown, chosen: chosenAtStart(shown, listPlatformIds) };
}

export function ListEditorDialog({ db, listId, initialName, initialColor, onClose, onSaved, onOpenPlatformSettings }: ListEditorDialogProps) {
  const editing = listId !== null;
  const [name, setName] = useState(initialName);
  const [color, setColor] = useState<string | null>(initialColor);
  const [customHue, setCustomHue] = useState(() => hueOf(initialColor));
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [chosen, setChosen] = useState<ReadonlySet<string>>(new Set());
  const [openingKey, setOpeningKey] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [popoverOpen, setPopoverOpen] = useState(false);
  const saved = useRef<{ id: string | null }>({ id: listId });
  const card = useRef<HTMLDivElement>(null);
  const nameInput = useRef<HTMLInputElement>(null);
  const swatchButton = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    let live = true;
    loadEditor(db, listId)
      .then((result) => {
        if (!live) return;
        setLoaded(result);
        setChosen(new Set(result.chosen));
        setOpeningKey(dirtyKey(initialName, initialColor, result.chosen));
      })
      .catch((failure: unknown) => live && setError(translate('Couldn’t read the platforms — {error}', { error: String(failure) })));
    return () => {
      live = false;
    };
  }, [db, listId, initialName, initialColor]);

  const dirty = openingKey === null ? name.trim() !== initialName.trim() || color !== initialColor : dirtyKey(name, color, chosen) !== openingKey;
  const guard = useLeaveGuard({
    dirty,
    busy,
    title: editing ? translate('Leave without saving?') : translate('Leave without creating it?'),
    message: translate('Your changes here are not saved.'),
    note: translate('The list itself stays as it was.'),
    confirmLabel: translate('Discard changes'),
    cancelLabel: translate('Keep editing'),
    close: onClose,
  });
  const keyCard = useMemo(() => unlessConfirmOpen(card), []);
  const keys = {
    onEscape: () => {
      if (popoverOpen) {
        setPopoverOpen(false);
        swatchButton.current?.focus();
      } else void guard.requestClose();
    },
  };

  const sections = useMemo(() => (loaded ? platformSections(loaded.shown, loaded.groups) : []), [loaded]);
  const canSave = name.trim() !== '' && !busy && loaded !== null;

  const save = async () => {
    if (!canSave || !loaded) return;
    setBusy(true);
    setError(null);
    try {
      const id = await saveList(db, saved.current, { name, color, platformIds: chosenInShownOrder(loaded.shown, chosen) });
      await onSaved(id, name.trim());
    } catch (failure) {
      setError(translate('Couldn’t save the list — {error}', { error: String(failure) }));
      setBusy(false);
    }
  };

  const setGroup = (platforms: readonly Platform[], on: boolean) =>
    setChosen((was) => {
      const next = new Set(was);
      for (const platform of platforms) {
        if (on) next.add(platform.id);
        else next.delete(platform.id);
      }
      return next;
    });

  const toggle = (id: string) =>
    setChosen((was) => {
      const next = new Set(was);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });

  const shownColor = color ?? undefined;
  const total = loaded?.shown.length ?? 0;

  return (
    <DialogFrame
      card={card}
      className={`lists-editor${guard.nudging ? ' is-nudging' : ''}`}
      initialFocus={nameInput}
      keys={keys}
      keysCard={keyCard}
      onScrimPress={() => void guard.requestClose()}
    >
      <div className="lists-editor-head">
        <DialogTitle>{editing ? translate('Edit list') : translate('New list')}</DialogTitle>
        <button type="button" className="kit-icon-button" aria-label={translate('Close')} data-tip={translate('Close')} onClick={() => void guard.requestClose()}>
          ×
        </button>
      </div>

      <label className="kit-field-label" htmlFor="lists-editor-name">
        {translate('List name')}
      </label>
      <div className="lists-name-row">
        <button
          ref={swatchButton}
          type="button"
          className="lists-swatch-button"
          aria-label={translate('List colour')}
          data-tip={translate('List colour')}
          aria-haspopup="dialog"
          aria-expanded={popoverOpen}
          onClick={() => setPopoverOpen((was) => !was)}
        >
          <span className="lists-swatch" style={{ background: shownColor }} data-list-colour={color ?? ''} />
        </button>
        <input
          id="lists-editor-name"
          ref={nameInput}
          className="kit-input lists-name-input"
          value={name}
          placeholder={translate('e.g. PremiumBeat, or an artist name…')}
          autoComplete="off"
          onChange={(event) => setName(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === 'Enter') {
              event.preventDefault();
              void save();
            }
          }}
        />
      </div>
      {popoverOpen && swatchButton.current && (
        <ListColourPopover
          button={swatchButton.current}
          color={color}
          hue={customHue}
          onChoose={(next) => {
            setColor(next);
            setPopoverOpen(false);
            swatchButton.current?.focus();
          }}
          onHue={(hue, next) => {
            setCustomHue(hue);
            setColor(next);
          }}
          onCustom={(next) => setColor(next)}
          customOn={isHueColor(color)}
          onClose={() => setPopoverOpen(false)}
        />
      )}

      <div className="lists-platforms-head">
        <h3 className="lists-section-title">{translate('Platforms in this list')}</h3>
        {loaded && total > 0 && <span className="lists-count">{translate('{n} of {total} selected', { n: chosen.size, total })}</span>}
      </div>
      {loaded && total === 0 && (
        <div className="lists-empty">
          <p className="kit-dialog-note">
            {translate('There are no platforms in the catalog yet. Add the places you publish to, then come back and pick them here.')}
          </p>
          <button type="button" className="kit-button" onClick={onOpenPlatformSettings}>
            {translate('Add platforms')}
          </button>
        </div>
      )}
      {loaded && total > 0 && chosen.size === 0 && (
        <p className="lists-warning" role="status">
          {translate('With no platforms, this list has no status matrix — there is nothing to mark. Pick at least one.')}
        </p>
      )}
      <div className="lists-platforms">
        {sections.map((section) => {
          const whole = section.platforms.every((platform) => chosen.has(platform.id));
          const groupName = section.group ? translate(section.group.name) : translate('Other');
          return (
            <section key={section.group?.id ?? ''} className="lists-group" aria-label={groupName}>
              <div className="lists-group-head">
                <h4 className="lists-group-name">{groupName}</h4>
                <button type="button" className="kit-link lists-group-all" onClick={() => setGroup(section.platforms, !whole)}>
                  {whole ? translate('Clear') : translate('All')}
                </button>
              </div>
              {section.platforms.map((platform) => (
                <label key={platform.id} className="lists-platform">
                  <input type="checkbox" checked={chosen.has(platform.id)} onChange={() => toggle(platform.id)} />
                  <span className="lists-platform-name">{platform.name}</span>
                  {platform.hidden && (
                    <span
                      className="lists-archived-tag"
                      data-tip={translate('Hidden in Settings → Platforms. It stays in this list; untick to drop its column — the tracks keep their marks either way.')}
                    >
                      {translate('archived')}
                    </span>
                  )}
                </label>
              ))}
            </section>
          );
        })}
      </div>

      {error && (
        <p className="lists-error" role="alert">
          {error}
        </p>
      )}
      <div className="kit-dialog-buttons">
        <button type="button" className="kit-button" disabled={busy} onClick={() => void guard.requestClose()}>
          {translate('Cancel')}
        </button>
        <button type="button" className="kit-button is-accent" disabled={!canSave} onClick={() => void save()}>
          {editing ? translate('Save') : translate('Create list')}
        </button>
      </div>
    </DialogFrame>
  );
}
