// The start screen the Library shows while the catalogue has no tracks.
import { translate } from '../i18n';
import { DoorIcon, doorTexts, type Door } from './doors';

export interface StartHereProps {
  hasPlatforms: boolean;
  onDoor(door: Door): void;
  onPickPlatforms(): void;
}

export function StartHere({ hasPlatforms, onDoor, onPickPlatforms }: StartHereProps) {
  return (
    <div className="onb-start">
      <p className="onb-start-lead">{translate('Nothing in the catalog yet. Start with what you have.')}</p>
      <section className="onb-start-section">
        <h3 className="onb-start-title">{translate('Bring your tracks in')}</h3>
        <div className="onb-doors" data-hint="doors">
          {doorTexts().map((door) => (
            <button key={door.id} type="button" className="onb-door" onClick={() => onDoor(door.id)}>
              <DoorIcon door={door.id} />
              <span className="onb-door-text">
                <span className="onb-door-title">{door.action}</span>
                <span className="onb-door-note">{door.lead ? `${door.lead} ${door.description}` : door.description}</span>
              </span>
            </button>
          ))}
        </div>
      </section>
      {!hasPlatforms && (
        <section className="onb-start-section">
          <h3 className="onb-start-title">{translate('Platforms')}</h3>
          <p className="onb-start-note">
            {translate('None yet. The status matrix — the columns that say where each track is uploaded — has nothing to draw until you name the sites you work with.')}
          </p>
          <button type="button" className="kit-button" onClick={onPickPlatforms}>
            {translate('Pick your platforms')}
          </button>
        </section>
      )}
    </div>
  );
}
