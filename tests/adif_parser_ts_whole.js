// What adif-parser-ts reads from one ADIF file, header and records, as JSON.
// Usage: node adif_parser_ts_whole.js FILE
const fs = require('fs');
const { AdifParser } = require('adif-parser-ts');
process.stdout.write(JSON.stringify(AdifParser.parseAdi(fs.readFileSync(process.argv[2], 'utf8'))));
