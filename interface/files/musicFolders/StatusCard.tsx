// The Files tab's status card: tone, title, lines, a quiet line and one action.
import { useLayoutEffect, useRef } from 'react';
import { translate } from '../../i18n';
import type { CardAction, StatusCardContent } from './statusCard';

export function StatusCard({ card, onAction, onShowMissing }: { card: StatusCardContent; onAction(kind: CardAction): void; onShowMissing(): void }) {
  const action = card.action;
  const section = useRef<HTMLElement>(null);
  const actionButton = useRef<HTMLButtonElement>(null);
  // Read while rendering, while the button a card without an action takes away is still there:
  // its focus stays in the card rather than falling to the page.
  const actionLosesFocus = !action && actionButton.current !== null && document.activeElement === actionButton.current;
  useLayoutEffect(() => {
    if (actionLosesFocus) section.current?.focus();
  });
  return (
    <section ref={section} tabIndex={-1} className={`folders-card is-${card.tone}`} aria-label={card.title} aria-live="polite">
      <span className="folders-card-mark" aria-hidden="true" />
      <div className="folders-card-text">
        <p className="folders-card-title">{card.title}</p>
        {card.lines.map((line, i) => (
          <p key={line} className="folders-card-line">
            {line}
            {i === 0 && card.showMissing && (
              <>
                {' '}
                <button type="button" className="kit-link" onClick={onShowMissing}>
                  {translate('Show them')}
                </button>
              </>
            )}
          </p>
        ))}
        {card.quiet && <p className="folders-card-quiet">{card.quiet}</p>}
      </div>
      {action && (
        <button ref={actionButton} type="button" className={action.kind === 'quietLink' ? 'kit-button folders-small' : 'kit-button is-accent'} onClick={() => onAction(action.kind)}>
          {action.label}
        </button>
      )}
    </section>
  );
}
