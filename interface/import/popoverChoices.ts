// The answers a column's popover offers for the reason it needs a look, the suggested one first.
import { translate } from '../i18n/translate';
import type { ColumnInfo } from './analyseSheet';
import { columnPhrase, shortHeader } from './columnPhrase';
import { normalizeHeader } from './headers';
import type { LookReason } from './lookReasons';
import type { Displacement } from './takeTarget';
import { targetLabel } from './targetNames';
import type { ImportTarget, MapContext } from './targets';

export interface PopoverChoice {
  target: ImportTarget;
  label: string;
  say: string;
  suggested: boolean;
  /** Picking it gives a displaced column its target back. */
  giveBack: boolean;
}

/** The column's phrase for a target without its leading "becomes", or "being skipped". */
export function whatOf(target: ImportTarget, header: string, context: MapContext): string {
  if (target.kind === 'skip') return translate('being skipped');
  const { lead, bold, tail } = columnPhrase(target, header, context, false);
  const becomes = translate('becomes');
  const rest = lead.startsWith(becomes) ? lead.slice(becomes.length).trim() : lead;
  return [rest, bold, tail].filter((part) => part !== '').join(' ');
}

const withoutQuestion = (header: string) => header.trim().replace(/\?$/, '').trim();

/** The existing check named by the header (a trailing "?" ignored), else a new one. */
export function checkNamedBy(header: string, context: MapContext): ImportTarget {
  const name = withoutQuestion(header);
  const found = context.checks?.find((check) => normalizeHeader(check.name) === normalizeHeader(name));
  return found ? { kind: 'check', checkId: found.id } : { kind: 'newCheck', name };
}

/** A name as compared with a platform's: case, spaces and punctuation do not count ("Pond 5" is Pond5). */
const spelling = (name: string) => normalizeHeader(name).replace(/ /g, '');

/** The platform of the header's name, else a new one named by the header. */
export function platformNamedBy(header: string, context: MapContext): ImportTarget {
  const found = context.platforms.find((platform) => spelling(platform.name) === spelling(header));
  return found ? { kind: 'platform', name: found.name, platformId: found.id } : { kind: 'platform', name: header.trim(), platformId: null };
}

export interface ChoiceInput {
  column: ColumnInfo;
  reason: LookReason;
  /** The column's target now: a platform-list column keeps what it says a listing means. */
  target: ImportTarget;
  context: MapContext;
  /** For a taken column: the header of the column that holds its field now, if any. */
  holder?: string;
  /** For a displaced column: what it had and who took it, with the taker's header. */
  displaced?: Displacement & { takerHeader: string };
}

const choice = (target: ImportTarget, label: string, say: string, suggested = false, giveBack = false): PopoverChoice => ({
  target,
  label,
  say,
  suggested,
  giveBack,
});

export function popoverChoices({ column, reason, target, context, holder, displaced }: ChoiceInput): PopoverChoice[] {
  const skip: ImportTarget = { kind: 'skip' };
  const header = column.header;
  const nothing = translate('Nothing from it is imported.');
  const dots = translate('Marks become dots.');
  const tickBox = translate('A tick box on the track card.');
  // The answer to keep is the column's suggestion, also after the column was sent elsewhere.
  const kept = target.kind === 'platformList' && column.suggestion.kind === 'platformList' ? target : column.suggestion;
  switch (reason.code) {
    case 'promoted':
      return [
        choice({ kind: 'track', key: 'title' }, translate('Keep it as Title'), translate('Each row’s name comes from here.'), true),
        choice(skip, translate('Skip this column'), nothing),
      ];
    case 'taken': {
      const proposal = column.proposal ?? skip;
      const field = targetLabel(proposal, context);
      const choices = [
        choice(
          skip,
          translate('Leave it skipped'),
          holder ? translate('{field} comes from {col}.', { field, col: holder }) : translate('Another column fills the same field.'),
          true,
        ),
      ];
      if (proposal.kind !== 'skip') {
        choices.push(
          choice(
            proposal,
            translate('Use this one instead'),
            holder ? translate('{col} is then skipped.', { col: holder }) : translate('It becomes {what}.', { what: whatOf(proposal, header, context) }),
          ),
        );
      }
      return choices;
    }
    case 'unnamed': {
      const name = shortHeader(header, column.index);
      return [
        choice(skip, translate('Leave it skipped'), nothing, true),
        choice({ kind: 'newField', name }, translate('Make it a text field'), translate('Named “{name}”.', { name })),
      ];
    }
    case 'platformOrCheck':
      return [choice(kept, translate('Keep as a platform'), dots, true), choice(checkNamedBy(header, context), translate('Make it a check'), tickBox)];
    case 'checkOrPlatform':
      return [choice(kept, translate('Keep as a check'), tickBox, true), choice(platformNamedBy(header, context), translate('Make it a platform'), dots)];
    case 'looksLike':
      return [
        choice(kept, translate('Make it your {name}', { name: reason.name }), translate('Marks go to the platform you have.'), true),
        choice({ kind: 'platform', name: header.trim(), platformId: null }, translate('Make it a new platform, {name}', { name: header.trim() }), translate('A platform of its own.')),
        choice(checkNamedBy(header, context), translate('Make it a check'), tickBox),
      ];
    case 'unknownMarks':
      return [choice(kept, translate('Keep as a platform'), dots, true)];
    case 'marksAsText':
      return [
        choice(platformNamedBy(header, context), translate('Make it a platform'), dots, true),
        choice(checkNamedBy(header, context), translate('Make it a check'), tickBox),
        choice(kept, translate('Keep as a text field'), translate('Marks stay as plain words.')),
      ];
    case 'listWords':
      return [choice(kept, translate('Keep a platform per word'), translate('Each word gets a dot.'), true)];
    case 'unreadable': {
      const label = kept.kind === 'track' ? translate('Keep as {label}', { label: targetLabel(kept, context) }) : translate('Keep as it is');
      const say =
        reason.kind === 'date'
          ? translate('The other cells come in as dates.')
          : reason.kind === 'year'
            ? translate('The other cells come in as years.')
            : translate('The other cells come in as BPM numbers.');
      return [choice(kept, label, say, true), choice({ kind: 'newField', name: header.trim() }, translate('Make it a text field'), translate('The cells stay as written.'))];
    }
    case 'displaced': {
      if (!displaced) return [choice(skip, translate('Leave it skipped'), nothing, true)];
      const name = targetLabel(displaced.had, context);
      return [
        choice(
          displaced.had,
          translate('Give {name} back', { name }),
          translate('{col} goes back to {what}.', { col: displaced.takerHeader, what: whatOf(displaced.takerHad, displaced.takerHeader, context) }),
          true,
          true,
        ),
        choice(skip, translate('Leave it skipped'), nothing),
      ];
    }
  }
}
