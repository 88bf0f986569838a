import { renderToStaticMarkup } from 'react-dom/server';
import { beforeEach, describe, expect, it } from 'vitest';
import { installMemoryStorage } from '../testing/memoryStorage';
import { resetAllBindings, setBinding } from './bindings';
import { ShortcutsEditor } from './ShortcutsEditor';

beforeEach(() => {
  installMemoryStorage();
  resetAllBindings();
});

const titles = (html: string) => [...html.matchAll(/<h3 class="shortcuts-section-title">([^<]*)<\/h3>/g)].map((match) => match[1]);

describe('ShortcutsEditor', () => {
  it('lists the sections in order, the fixed Esc row and the foot', () => {
    const html = renderToStaticMarkup(<ShortcutsEditor />);
    expect(titles(html)).toEqual(['Go to', 'Window', 'Tracks', 'In progress', 'Catalog', 'Player', 'Always the same']);
    expect(html).toContain('Click the keys to change them. Your keys are saved on this computer only.');
    expect(html).toContain('Clear selection, close popups');
    expect(html).toContain('Copy, paste and cut stay with Linux.');
    expect(html).not.toContain('Reset all');
  });

  it('labels each keys button and offers a reset where the keys differ', () => {
    setBinding('find', '⌥⌘K');
    setBinding('undo', null);
    const html = renderToStaticMarkup(<ShortcutsEditor />);
    expect(html).toContain('aria-label="Search tracks: Ctrl + Alt + K. Change"');
    expect(html).toContain('aria-label="Undo: no keys. Add keys"');
    expect(html).toContain('aria-label="Put back the default keys for Search tracks" title="Back to Ctrl + F"');
    expect(html).toContain('aria-label="Put back the default keys for Undo" title="Back to Ctrl + Z"');
    expect(html).toContain('aria-label="Duplicate names: no keys. Add keys"');
    expect(html).not.toContain('Put back the default keys for Duplicate names');
    expect(html).toContain('Reset all');
  });

  it('offers "Back to no keys" for a command that had none', () => {
    setBinding('new-list', '⌥⌘L');
    expect(renderToStaticMarkup(<ShortcutsEditor />)).toContain('title="Back to no keys"');
  });
});
