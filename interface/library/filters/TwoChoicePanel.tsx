// A facet with two answers (presence, stems, a check); choosing the chosen one clears it.
import { FacetRow } from './FacetRow';

export interface Choice {
  label: string;
  count?: number;
  on: boolean;
  onToggle(): void;
}

export function TwoChoicePanel({ choices }: { choices: readonly [Choice, Choice] }) {
  return (
    <div className="facet-panel-rows" role="menu">
      {choices.map((choice) => (
        <FacetRow key={choice.label} {...choice} />
      ))}
    </div>
  );
}
