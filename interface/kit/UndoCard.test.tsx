import { renderToStaticMarkup } from 'react-dom/server';
import { afterEach, describe, expect, it } from 'vitest';
import { UndoCard, type UndoCardProps } from './UndoCard';

const noop = () => {};
const card = (props: Partial<UndoCardProps> = {}) =>
  renderToStaticMarkup(
    <UndoCard message="Deleted “Rain”" totalSeconds={12} secondsLeft={6} paused={false} onPausedChange={noop} onUndo={noop} undoKeys="Ctrl+Z" {...props} />,
  );

afterEach(() => {
  Reflect.deleteProperty(globalThis, 'document');
});

function withReducedMotion(): void {
  Object.defineProperty(globalThis, 'document', {
    value: { documentElement: { dataset: { motion: 'reduced' } } },
    configurable: true,
  });
}

describe('UndoCard', () => {
  it('shows the tick, the whole message as its tip, the draining bar and the Undo button with its key', () => {
    const html = card();
    expect(html).toContain('✓');
    expect(html).toContain('title="Deleted “Rain”"');
    expect(html).toContain('width:50%');
    expect(html).toContain('aria-label="Undo (Ctrl+Z)"');
    expect(html).toMatch(/>Undo <kbd>Ctrl\+Z<\/kbd><\/button>/);
  });

  it('names no keys once undo has none', () => {
    const html = card({ undoKeys: null });
    expect(html).toContain('aria-label="Undo"');
    expect(html).not.toContain('<kbd>');
  });

  it('with reduced motion shows the seconds left, or "paused", instead of the bar', () => {
    withReducedMotion();
    expect(card({ secondsLeft: 4 })).toContain('>4s<');
    expect(card({ paused: true })).toContain('>paused<');
    expect(card()).not.toContain('width:50%');
  });
});
