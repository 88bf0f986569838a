// A track's to-do list and fix notes as plain text, one line per item.
import { formatClock } from '../format/durations';

export interface TodoLine {
  text: string;
  done: boolean;
}

export interface FixNoteLine extends TodoLine {
  atSec: number;
}

function mark(done: boolean): string {
  return done ? '[x]' : '[ ]';
}

/** A line break and the spaces around it become one space. */
function oneLine(text: string): string {
  return text.replace(/[ \t]*[\r\n]+[ \t]*/g, ' ');
}

/** "[x] Mix" lines in list order. */
export function todosText(todos: readonly TodoLine[]): string {
  return todos.map((todo) => `${mark(todo.done)} ${oneLine(todo.text)}`).join('\n');
}

/** "[ ] 1:12 Louder kick" lines by time; equal times keep their order. */
export function fixNotesText(fixes: readonly FixNoteLine[]): string {
  return [...fixes]
    .sort((a, b) => a.atSec - b.atSec)
    .map((fix) => `${mark(fix.done)} ${formatClock(fix.atSec)} ${oneLine(fix.text)}`)
    .join('\n');
}
