.pragma library

// How many CountedDialog windows were made (one count for the whole test run).
var made = 0
