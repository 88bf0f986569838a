import type { Dictionary } from '../translator';

// The settings window and its tabs.
export const settings: Dictionary = {
  'Code for {name}': 'Код площадки {name}',
  'day|days': ['день', 'дня', 'дней'],
};
