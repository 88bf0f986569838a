// A button that copies one value; the Fill window reads the same value from it.
import { useEffect, useRef, useState } from 'react';
import { translate } from '../i18n/translate';
import { copyText, type ShowMessage } from './copyText';

const DONE_MS = 1400;

export interface CopyButtonProps {
  value: string;
  label: string;
  message: ShowMessage;
  variant?: 'button' | 'icon';
  className?: string;
  /** The button variant's text; default "Copy". */
  text?: string;
  ariaLabel?: string;
  noTooltip?: boolean;
}

export function CopyButton({ value, label, message, variant = 'button', className, text, ariaLabel, noTooltip }: CopyButtonProps) {
  const [done, setDone] = useState(false);
  const timer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(timer.current), []);

  const title = translate('Copy {label}', { label });
  const copy = async () => {
    if (!(await copyText(value, label, message))) return;
    setDone(true);
    window.clearTimeout(timer.current);
    timer.current = window.setTimeout(() => setDone(false), DONE_MS);
  };

  return (
    <button
      type="button"
      className={['kit-copy', variant === 'icon' ? 'kit-icon-button' : 'kit-button', done && 'is-done', className]
        .filter(Boolean)
        .join(' ')}
      disabled={value.trim() === ''}
      data-fill={value}
      data-tip={noTooltip ? undefined : title}
      aria-label={ariaLabel ?? title}
      onClick={() => void copy()}
    >
      {done ? <span aria-hidden="true">✓</span> : <CopyIcon />}
      {variant === 'button' && <span>{done ? translate('Copied') : (text ?? translate('Copy'))}</span>}
    </button>
  );
}

function CopyIcon() {
  return (
    <svg className="kit-copy-icon" viewBox="0 0 16 16" aria-hidden="true">
      <rect x="5.5" y="5.5" width="8" height="8" rx="1.5" fill="none" stroke="currentColor" strokeWidth="1.4" />
      <path d="M10.5 3.5v-.5A1.5 1.5 0 0 0 9 1.5H4A1.5 1.5 0 0 0 2.5 3v5A1.5 1.5 0 0 0 4 9.5h.5" fill="none" stroke="currentColor" strokeWidth="1.4" />
    </svg>
  );
}
