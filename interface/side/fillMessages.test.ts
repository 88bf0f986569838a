import { describe, expect, it } from 'vitest';
import { fillErrorMessage, targetNote } from './fillMessages';

describe('paste failures', () => {
  it.each([
    ['no-target', 'Firefox', 'Click the field you want to fill in your browser first, then click a value here.'],
    ['no-focus', 'Firefox', "Couldn't switch back to Firefox. Click its field again, then the value."],
    ['no-focus', null, "Couldn't switch back to that app. Click its field again, then the value."],
    ['no-focus', '', "Couldn't switch back to that app. Click its field again, then the value."],
    ['unsupported', null, 'Fill mode needs an X11 display for now.'],
    ['clipboard', 'Firefox', "Couldn't paste that. Try again, or copy it with the icon."],
    ['event', null, "Couldn't paste that. Try again, or copy it with the icon."],
    ['something new', null, "Couldn't paste that. Try again, or copy it with the icon."],
  ])('%s (%j)', (code, app, message) => {
    expect(fillErrorMessage(code, app)).toBe(message);
  });

  it('names the target or asks for a click', () => {
    expect(targetNote('Mozilla Firefox')).toBe('→ Mozilla Firefox');
    expect(targetNote(null)).toBe('Click a field in your browser');
  });
});
