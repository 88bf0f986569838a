// The first-run setup: how the user starts, then the platforms they upload to.
import { useEffect, useRef, useState } from 'react';
import { translate, translatePlural } from '../i18n';
import { groupDisplayName } from '../fields/platformPresets';
import { DialogFrame } from '../kit/DialogFrame';
import type { CatalogDb } from '../store/db/catalogDb';
import { addChosenPlatforms, type ChosenPlatform } from '../store/catalog/platforms';
import { recordUsageEvent } from '../shell/usageEvent';
import { DoorIcon, doorTexts, type Door } from './doors';
import { inWritingOrder, ownPlatformOffer, shownGroups } from './setupPlatforms';
import { SearchField } from '../kit/SearchField';

export interface FirstRunSetupProps {
  db: CatalogDb;
  /** The list the new platforms join, or null for none. */
  listId: string | null;
  initialStep: 1 | 2;
  /** Opened again from Settings rather than by itself. */
  again: boolean;
  onSkip(): void;
  onDone(door: Door | null): void;
}

const key = (platform: ChosenPlatform) => platform.name.trim().toLowerCase();

export function FirstRunSetup({ db, listId, initialStep, again, onSkip, onDone }: FirstRunSetupProps) {
  const [step, setStep] = useState<1 | 2>(initialStep);
  const [search, setSearch] = useState('');
  const [own, setOwn] = useState<ChosenPlatform[]>([]);
  const [ticked, setTicked] = useState<ChosenPlatform[]>([]);
  const [writing, setWriting] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const card = useRef<HTMLDivElement>(null);
  const searchRef = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (step === 2) searchRef.current?.focus();
    else card.current?.focus();
  }, [step]);

  const leave = () => {
    recordUsageEvent('setup_step', { step, action: 'skip' });
    onSkip();
  };

  const finish = async (door: Door | null) => {
    if (writing) return;
    setWriting(true);
    setError(null);
    try {
      await addChosenPlatforms(db, inWritingOrder(ticked), listId);
    } catch (reason) {
      console.error('setup platforms:', reason);
      setError(translate('Couldn’t add the platforms. Try again.'));
      setWriting(false);
      return;
    }
    recordUsageEvent('setup_step', { step, action: 'done' });
    if (door) recordUsageEvent('setup_door', { door });
    onDone(door);
  };

  const isTicked = (platform: ChosenPlatform) => ticked.some((one) => key(one) === key(platform));
  const toggle = (platform: ChosenPlatform) =>
    setTicked((was) => (was.some((one) => key(one) === key(platform)) ? was.filter((one) => key(one) !== key(platform)) : [...was, platform]));
  const offer = ownPlatformOffer(search, own);
  const takeOffer = () => {
    if (!offer) return;
    setOwn((was) => [...was, offer]);
    setTicked((was) => (isTicked(offer) ? was : [...was, offer]));
    setSearch('');
    searchRef.current?.focus();
  };
  const groups = shownGroups(search, own);

  return (
    <DialogFrame card={card} className="onb-setup" label={translate('Set up quillmar')} keys={{ onEscape: () => ticked.length === 0 && !writing && leave() }}>
      {step === 1 ? (
        <>
          <h2 className="kit-dialog-title">{translate('Start with what you have')}</h2>
          <p className="kit-dialog-message onb-setup-lead">
            {translate('quillmar keeps one record for every track: what is left to finish, where the files are, and where the track is live.')}
          </p>
          <div className="onb-doors">
            {doorTexts().map((door) => (
              <button key={door.id} type="button" className="onb-door" disabled={writing} onClick={() => void finish(door.id)}>
                <DoorIcon door={door.id} />
                <span className="onb-door-text">
                  <span className="onb-door-title">{door.question}</span>
                  <span className="onb-door-note">{`${door.nextStep} ${door.description}`}</span>
                </span>
              </button>
            ))}
          </div>
          <div className="kit-dialog-buttons">
            <button type="button" className="kit-button" onClick={leave}>
              {again ? translate('Cancel') : translate('Skip setup')}
            </button>
            {again && (
              <button
                type="button"
                className="kit-button"
                onClick={() => {
                  recordUsageEvent('setup_step', { step: 1, action: 'next' });
                  setStep(2);
                }}
              >
                {translate('Pick platforms')}
              </button>
            )}
          </div>
        </>
      ) : (
        <>
          <h2 className="kit-dialog-title">{translate('Where do you upload?')}</h2>
          <p className="kit-dialog-message onb-setup-lead">
            {translate('Tick every site you upload to or register with. Each one becomes a column in your table, so you can see where every track is. Pick at least one.')}
          </p>
          <SearchField
            inputRef={searchRef}
            className="kit-input onb-setup-search"
            value={search}
            label={translate('Search, or type a platform of your own…')}
            onSearch={setSearch}
            onKeyDown={(event) => {
              if (event.key === 'Enter' && offer) {
                event.preventDefault();
                takeOffer();
              }
            }}
          />
          <div className="onb-setup-groups">
            {offer && (
              <button type="button" className="onb-own-row" onClick={takeOffer}>
                <span>{translate('Add “{name}” as your own platform', { name: offer.name })}</span>
                <span className="onb-code">{offer.code}</span>
              </button>
            )}
            {groups.map((group) => (
              <section key={group.name} className="onb-group">
                <h3 className="onb-group-name">
                  {groupDisplayName(group.name)} <span className="onb-group-hint">{group.hint}</span>
                </h3>
                {group.platforms.map((platform) => (
                  <label key={key(platform)} className="onb-platform">
                    <input type="checkbox" checked={isTicked(platform)} onChange={() => toggle(platform)} />
                    <span className="onb-platform-name">{platform.name}</span>
                    <span className="onb-code">{platform.code}</span>
                  </label>
                ))}
              </section>
            ))}
            {groups.length === 0 && !offer && <p className="onb-nothing">{translate('Nothing matches “{name}”.', { name: search.trim() })}</p>}
          </div>
          {error && <p className="onb-error" role="alert">{error}</p>}
          <div className="kit-dialog-buttons onb-setup-foot">
            <span className="onb-count">{translatePlural(ticked.length, '{n} selected', '{n} selected')}</span>
            <button type="button" className="kit-button" disabled={writing} onClick={leave}>
              {translate('Cancel')}
            </button>
            <button type="button" className="kit-button is-accent" disabled={writing || ticked.length === 0} onClick={() => void finish(null)}>
              {writing ? translate('Setting up…') : translate('Add platforms')}
            </button>
          </div>
        </>
      )}
    </DialogFrame>
  );
}
