// The records adif-parser-ts reads from ADIF files, as JSON: one array of records a file.
// Usage: node adif_parser_ts_dump.js FILE ENCODING [FILE ENCODING...]   (ENCODING utf8 or latin1)
const fs = require('fs');
const { AdifParser } = require('adif-parser-ts');
const args = process.argv.slice(2);
const out = [];
for (let k = 0; k + 1 < args.length; k += 2)
    out.push(AdifParser.parseAdi(fs.readFileSync(args[k], args[k + 1])).records);
process.stdout.write(JSON.stringify(out));
