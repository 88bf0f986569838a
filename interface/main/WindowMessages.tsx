// The window's one-line message, its undo card and the polite live region
// that reads both.
import { UndoCard } from '../kit/UndoCard';
import { liveRegionText, type WindowMessages as Messages } from './messages';

export function WindowMessages({ messages, undoKeys }: { messages: Messages; undoKeys: string | null }) {
  return (
    <>
      {messages.message !== '' && (
        <div className="pq-flash" role="presentation">
          {messages.message}
        </div>
      )}
      {messages.card && (
        <UndoCard
          key={messages.card.id}
          message={messages.card.message}
          totalSeconds={messages.card.totalSeconds}
          secondsLeft={messages.card.secondsLeft}
          paused={messages.card.paused}
          onPausedChange={messages.pauseCard}
          onUndo={() => void messages.undo()}
          undoKeys={undoKeys}
        />
      )}
      <div className="pq-live" aria-live="polite">
        {liveRegionText(messages.message, messages.card?.message ?? null)}
      </div>
    </>
  );
}
