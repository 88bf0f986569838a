// The side window's header: a title, a note, the keep-on-top switch, and
// dragging the window by any bare part of it.
import { useState, type PointerEvent, type ReactNode } from 'react';
import { translate } from '../i18n';
import { currentWindow } from '../shell/host';

// Presses on these do their own thing and never drag the window.
const OWN_PRESSES = 'button, input, textarea, select, a, [role="menu"], [role="dialog"], [role="listbox"]';

export function SideWindowHeader({ title, note, children }: { title: string; note: string; children?: ReactNode }) {
  const [onTop, setOnTop] = useState(true);

  const toggleOnTop = () => {
    const next = !onTop;
    setOnTop(next);
    currentWindow()
      .setAlwaysOnTop(next)
      .catch((error: unknown) => {
        console.warn('keep on top:', error);
        setOnTop(!next);
      });
  };

  const onPointerDown = (event: PointerEvent<HTMLElement>) => {
    if (event.button !== 0 || (event.target as Element).closest(OWN_PRESSES)) return;
    currentWindow()
      .startDragging()
      .catch(() => {});
  };

  return (
    <header className="side-header" onPointerDown={onPointerDown}>
      <div className="side-header-line">
        <div className="side-header-text">
          <h1 className="side-title" title={title}>
            {title}
          </h1>
          <p className="side-note" title={note}>
            {note}
          </p>
        </div>
        <button
          type="button"
          role="switch"
          className="kit-switch side-on-top"
          aria-checked={onTop}
          aria-label={onTop ? translate('Stop keeping on top') : translate('Keep on top of other windows')}
          data-tip={onTop ? translate('On top of other windows — click to let it go behind') : translate('Keep on top of other windows')}
          onClick={toggleOnTop}
        />
      </div>
      {children}
    </header>
  );
}
