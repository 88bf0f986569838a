import type { Dictionary } from '../translator';

// Duplicate names: the badge's note, the panel, its answers and the name check before marking ready.
export const duplicates: Dictionary = {
  'an untitled track': 'трек без названия',
  '; +{n} more': '; ещё {n}',
  'Same name as {shown}': 'То же название, что у: {shown}',
  'Kept duplicate. {note}': 'Оставленный дубль. {note}',
};
