// Which history an undo or redo request means: the focused text field's own
// typing, while it has some since focus, or the application's undo stack.

const TEXT_INPUT_TYPES = new Set(['text', 'search', 'url', 'email', 'tel', 'number', 'password', '']);

/** The parts of an element the arbiter reads; a DOM element has them all. */
export interface FieldLike {
  tagName?: string;
  type?: string;
  value?: string;
  isContentEditable?: boolean;
  textContent?: string | null;
}

/** The element's text when it is an editable text element, else null. */
export function fieldTextOf(element: unknown): string | null {
  if (!element || typeof element !== 'object') return null;
  const field = element as FieldLike;
  const tag = (field.tagName ?? '').toUpperCase();
  if (tag === 'TEXTAREA') return field.value ?? '';
  if (tag === 'INPUT') return TEXT_INPUT_TYPES.has((field.type ?? '').toLowerCase()) ? (field.value ?? '') : null;
  if (field.isContentEditable) return field.textContent ?? '';
  return null;
}

export class TextUndoArbiter {
  private element: unknown = null;
  /** The field's text before its first edit since focus; null before any. */
  private base: string | null = null;
  /** Field-level undos that the field can redo. */
  private redoable = 0;

  /** Focus moved; another element starts afresh. */
  focus(element: unknown): void {
    if (element === this.element) return;
    this.element = element;
    this.reset();
  }

  /** A before-input event on the focused field, with its text before the edit. */
  beforeInput(inputType: string, text: string): void {
    if (inputType.startsWith('history')) return;
    this.base ??= text;
    this.redoable = 0;
  }

  /** An input event on the focused field. */
  input(inputType: string): void {
    if (inputType === 'historyUndo') this.redoable += 1;
    else if (inputType === 'historyRedo') this.redoable = Math.max(0, this.redoable - 1);
  }

  /** Whether the field's own history should take this request rather than the application. */
  fieldTakes(request: 'undo' | 'redo', element: unknown): boolean {
    if (element === null || element !== this.element) return false;
    if (request === 'redo') return this.redoable > 0;
    return this.base !== null && fieldTextOf(element) !== this.base;
  }

  /** The application undid or redid a step: the field's history no longer comes first. */
  appStepped(): void {
    this.reset();
  }

  private reset(): void {
    this.base = null;
    this.redoable = 0;
  }
}

/**
 * Feeds the arbiter from document-wide listeners in the capture phase and
 * answers the function that removes them.
 */
export function trackTextUndo(doc: Document, arbiter: TextUndoArbiter): () => void {
  const onFocus = (event: FocusEvent) => arbiter.focus(event.target);
  const onBeforeInput = (event: InputEvent) => {
    const text = fieldTextOf(event.target);
    if (text !== null) arbiter.beforeInput(event.inputType, text);
  };
  const onInput = (event: Event) => {
    if ('inputType' in event) arbiter.input(String((event as InputEvent).inputType));
  };
  doc.addEventListener('focusin', onFocus, true);
  doc.addEventListener('beforeinput', onBeforeInput, true);
  doc.addEventListener('input', onInput, true);
  return () => {
    doc.removeEventListener('focusin', onFocus, true);
    doc.removeEventListener('beforeinput', onBeforeInput, true);
    doc.removeEventListener('input', onInput, true);
  };
}
