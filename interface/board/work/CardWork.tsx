// The track card's work sections: the to-do list and the fix notes, read
// from the catalogue and saved through the card's save step.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { createCardEditor, errorText, type CardEditHost, type CardEditor } from '../../card/cardEdit';
import { cardWorkSections } from '../../card/cardRules';
import { translate } from '../../i18n/translate';
import { CardZone } from '../../kit/CardZone';
import { useLoadedCatalog } from '../../window/loadedCatalog';
import { useWindowCommands } from '../../window/windowCommands';
import { loadPlayerVersions } from '../../player/playerTrack';
import { usePlayerState } from '../../player/usePlayerState';
import { loadTemplates, type TodoTemplate } from '../../store/tracks/templates';
import { loadTrackWork, type TrackWork } from '../../store/tracks/work';
import { FixNotesSection } from './FixNotesSection';
import { playTrackFrom } from './playTrack';
import { TodoSection } from './TodoSection';
import { createWorkActions } from './workActions';
import './work.css';

const noWork: TrackWork = { todos: [], fixes: [] };

export function CardWork({ trackId, title, stage }: { trackId: string; title: string; stage: string }) {
  const main = { ...useLoadedCatalog(), ...useWindowCommands() };
  const { db, flash, openSettings } = main;
  const [work, setWork] = useState<TrackWork>(noWork);
  const [templates, setTemplates] = useState<TodoTemplate[]>([]);
  const [playable, setPlayable] = useState(false);
  const reads = useRef(0);
  const lastRead = useRef<Promise<void>>(Promise.resolve());
  const playerAt = usePlayerState((state) => (state.trackId === trackId ? Math.floor(state.position) : null));

  const reload = useCallback(() => {
    if (!db) return;
    const at = ++reads.current;
    lastRead.current = Promise.all([loadTrackWork(db, trackId), loadPlayerVersions(db, trackId)])
      .then(([read, versions]) => {
        if (at !== reads.current) return;
        setWork(read);
        setPlayable(versions.length > 0);
      })
      .catch((error: unknown) => flash(errorText(error)));
  }, [db, trackId, flash]);
  const reloadTemplates = useCallback(() => {
    if (db) loadTemplates(db).then(setTemplates, (error: unknown) => flash(errorText(error)));
  }, [db, flash]);
  useEffect(() => {
    setWork(noWork);
    reload();
    reloadTemplates();
  }, [reload, reloadTemplates]);

  const hostRef = useRef<CardEditHost | null>(null);
  hostRef.current = db
    ? { db, queue: main.queue, scheduleUndo: main.scheduleUndo, toast: flash, trackId, title, reread: reload, changed: main.reloadSoon }
    : null;
  // An edit answers once the sections show what it stored, so that a field holding the typed text goes
  // straight over to the stored one.
  const editor = useMemo((): CardEditor => {
    const steps = createCardEditor(() => hostRef.current!);
    return {
      async run(edit) {
        const saved = await steps.run(edit);
        await lastRead.current;
        return saved;
      },
    };
  }, []);
  const todosRef = useRef(work.todos);
  todosRef.current = work.todos;
  const actions = useMemo(
    () =>
      db &&
      createWorkActions({
        editor,
        db,
        trackId,
        todoTexts: () => todosRef.current.map((todo) => todo.text),
        toast: flash,
        reloadTemplates,
        editTemplates: () => openSettings('inprogress'),
      }),
    [db, editor, trackId, flash, reloadTemplates, openSettings],
  );
  if (!db || !actions) return null;

  const play = (atSec: number) => playTrackFrom(db, { id: trackId, title }, atSec, flash);

  const sections = cardWorkSections(stage, { todo: work.todos.length, fix: work.fixes.length });
  if (sections.length === 0) return null;
  return (
    <div className="work-sections" key={trackId}>
      {sections.map(({ id, open }) =>
        id === 'todo' ? (
          <CardZone key={id} id="work-todo" hint="card-todo" title={translate('To-do')} initiallyOpen={open}>
            <TodoSection todos={work.todos} templates={templates} title={title} actions={actions} />
          </CardZone>
        ) : (
          <CardZone key={id} id="work-fix" hint="card-fix" title={translate('Fix notes')} initiallyOpen={open}>
            <FixNotesSection fixes={work.fixes} actions={actions} toast={flash} playerAt={playerAt} onPlay={play} playable={playable} />
          </CardZone>
        ),
      )}
    </div>
  );
}
