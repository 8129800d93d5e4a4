// The names of the five estimates, in the report's order, as the kept flights
// and their CSV hold them. The kept flights show before the core has loaded,
// so the names stand here; a test holds them equal to the core's facts().
export const ESTIMATES = ['Hi1', 'Hi2', 'HA', 'HB', 'HC'];
