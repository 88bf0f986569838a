// The ISRC a track carries on one release: the track's own, or one of its own there.
import { useState } from 'react';
import { translate } from '../i18n';
import type { ReleaseLink } from '../store/catalog/releases';

/** What leaving the input stores: nothing, the link's own ISRC, or null (the track's own applies). */
export function isrcToStore(text: string, linkIsrc: string | null, trackIsrc: string | null): { store: false } | { store: true; isrc: string | null } {
  const typed = text.trim();
  if (typed === (linkIsrc ?? '')) return { store: false };
  if (trackIsrc !== null && typed === trackIsrc.trim()) return { store: true, isrc: null };
  return { store: true, isrc: typed === '' ? null : typed };
}

export function ReleaseIsrc({ link, trackIsrc, save }: { link: ReleaseLink; trackIsrc: string | null; save(isrc: string | null): Promise<boolean> }) {
  const [editing, setEditing] = useState(false);
  const [text, setText] = useState(link.isrc ?? '');
  const showInput = editing || link.isrc !== null;

  const leave = () => {
    const answer = isrcToStore(text, link.isrc, trackIsrc);
    if (text.trim() === '') setEditing(false);
    if (!answer.store) return;
    void save(answer.isrc).then((saved) => {
      if (!saved) setText(link.isrc ?? '');
      else if (answer.isrc === null) setEditing(false);
    });
  };

  return (
    <dl className="rel-facts">
      <dt>{translate('ISRC')}</dt>
      <dd>
        {showInput ? (
          <input
            className="kit-input rel-value-input is-mono"
            aria-label={translate('ISRC on this release')}
            value={text}
            autoFocus={editing}
            onChange={(event) => setText(event.target.value)}
            onBlur={leave}
            onKeyDown={(event) => event.key === 'Enter' && event.currentTarget.blur()}
          />
        ) : (
          <span className="rel-value">
            <span className="rel-note">{trackIsrc ? translate('Same as the track') : translate('The track has none')}</span>
            <button
              type="button"
              className="rel-value-empty"
              onClick={() => {
                setText('');
                setEditing(true);
              }}
            >
              {translate('+ different ISRC')}
            </button>
          </span>
        )}
      </dd>
    </dl>
  );
}
