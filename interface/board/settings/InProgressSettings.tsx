// The "In progress" settings: stages, the untouched mark and to-do templates.
// Every change is written at once; a later read always wins over an earlier one.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { translate } from '../../i18n';
import { setSyncedPref } from '../../store/db/syncedPrefs';
import { loadStages, type Stage } from '../../store/tracks/board';
import { stageCounts } from '../../store/tracks/stages';
import { loadTemplates, type TodoTemplate } from '../../store/tracks/templates';
import { UNTOUCHED_EVENT, UNTOUCHED_KEY, untouchedSetting, type UntouchedSetting } from '../untouched';
import { SettingsSection } from './SettingsSection';
import { settingsWrites, type SettingsWindow } from './settingsWrites';
import { StagesSection } from './StagesSection';
import { TemplatesSection } from './TemplatesSection';
import './boardSettings.css';

export interface InProgressSettingsProps extends Omit<SettingsWindow, 'reread'> {
  /** Rises when the catalogue changed elsewhere. */
  dataVersion: number;
}

const UNTOUCHED_CHOICES: ReadonlyArray<{ value: UntouchedSetting; label: () => string }> = [
  { value: '1', label: () => translate('1 week') },
  { value: '2', label: () => translate('2 weeks') },
  { value: '4', label: () => translate('4 weeks') },
  { value: 'off', label: () => translate('Off') },
];

export function InProgressSettings(props: InProgressSettingsProps) {
  const { db } = props;
  const [stages, setStages] = useState<Stage[]>([]);
  const [counts, setCounts] = useState<Map<string, number>>(new Map());
  const [templates, setTemplates] = useState<TodoTemplate[]>([]);
  const [untouched, setUntouched] = useState(untouchedSetting);
  const reads = useRef(0);

  const reread = useCallback(() => {
    const read = ++reads.current;
    void (async () => {
      const nextStages = await loadStages(db);
      const [nextCounts, nextTemplates] = await Promise.all([stageCounts(db, nextStages), loadTemplates(db)]);
      if (read !== reads.current) return;
      setStages(nextStages);
      setCounts(nextCounts);
      setTemplates(nextTemplates);
    })().catch((error: unknown) => props.toast(translate('Couldn’t save — {error}', { error: error instanceof Error ? error.message : String(error) })));
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [db]);
  useEffect(reread, [reread, props.dataVersion]);

  const latest = useRef(props);
  latest.current = props;
  const writes = useMemo(
    () =>
      settingsWrites({
        db,
        queue: props.queue,
        changed: () => latest.current.changed(),
        reread,
        toast: (message) => latest.current.toast(message),
        scheduleUndo: (...args) => latest.current.scheduleUndo(...args),
      }),
    [db, props.queue, reread],
  );

  return (
    <div className="wip-settings">
      <p className="wip-settings-hint">{translate('The stages a track goes through on the In progress board, and the to-do lists you reuse. Changes apply at once.')}</p>
      <StagesSection stages={stages} counts={counts} writes={writes} />
      <SettingsSection title={translate('Untouched')}>
        <p className="wip-settings-label">{translate('Mark as untouched after')}</p>
        <p className="wip-settings-description">{translate('A track you have not edited for this long shows the weeks on its card.')}</p>
        <div className="board-detail" role="radiogroup" aria-label={translate('Mark as untouched after')}>
          {UNTOUCHED_CHOICES.map((choice) => (
            <button
              key={choice.value}
              type="button"
              role="radio"
              aria-checked={untouched === choice.value}
              className="board-detail-choice"
              onClick={() => {
                setUntouched(choice.value);
                setSyncedPref(UNTOUCHED_KEY, choice.value);
                window.dispatchEvent(new Event(UNTOUCHED_EVENT));
              }}
            >
              {choice.label()}
            </button>
          ))}
        </div>
      </SettingsSection>
      <TemplatesSection templates={templates} writes={writes} />
    </div>
  );
}
