.pragma library

// The fields of a display cell's record as the cell holds them. Records arrive from the
// panel (numbers) and from project files (any JSON value); what is not a number gives the
// fallback, so that a cell never holds NaN.

function toNumber(value, fallback) {
    var number = typeof value === "number" ? value : parseFloat(value)
    return isFinite(number) ? number : fallback
}

// A whole number is taken as it is; anything else as parseInt reads it (3.7 is 3, "12" is 12).
function toInteger(value, fallback) {
    if (typeof value === "number" && Number.isSafeInteger(value))
        return value
    var number = parseInt(value, 10)
    return isFinite(number) ? number : fallback
}

function toText(value) {
    return value === undefined || value === null ? "" : String(value)
}
