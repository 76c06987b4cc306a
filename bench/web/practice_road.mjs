// The keys of the practice road that the browser benchmarks play from the title: the login,
// a lesson, answers and moving on.
export const practiceRoad = ["SPACE", "DNA", "RET", "l", "RET", "RET", "p", "b", "a", "PGD", "c", "PGD", "a", "PGD",
                             "b", "PGD", "PGU", "PGU"];
