// adif-parser-ts on the same file as our reader, best of three, with the process's peak memory.
// Usage: node adif_parser_ts.js FILE utf8|latin1
const fs = require('fs');
const { AdifParser } = require('adif-parser-ts');
const [file, encoding] = process.argv.slice(2);
let best = Infinity;
let records = 0;
for (let round = 0; round < 3; ++round) {
    const start = process.hrtime.bigint();
    const parsed = AdifParser.parseAdi(fs.readFileSync(file, encoding));
    best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e9);
    records = parsed.records.length;
}
console.log(`seconds=${best}`);
console.log(`records=${records}`);
console.log(`peak_kb=${process.resourceUsage().maxRSS}`);
