// The Library's current search text, for the track card to mark its matches.
import { createContext } from 'react';

export const SearchTextContext = createContext('');
