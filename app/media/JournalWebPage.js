// The web clipper's page reader. It runs in the application's own script world, the page's
// scripts being off, reads the document and returns texts only; it never navigates or changes
// the page.
function brivalenReadPage(wantArticle, wantSelection) {
    function clean(text) {
        return String(text || "").replace(/\u00a0/g, " ").replace(/[ \t]+/g, " ")
            .replace(/\s*\n\s*/g, "\n").replace(/\n{3,}/g, "\n\n").trim();
    }
    function meta(names) {
        for (var i = 0; i < names.length; i++) {
            var node = document.querySelector('meta[name="' + names[i] + '"],meta[property="'
                + names[i] + '"]');
            if (node && node.getAttribute("content"))
                return clean(node.getAttribute("content"));
        }
        return "";
    }
    function blockText(root) {
        var parts = [];
        var blocks = root.querySelectorAll("h1,h2,h3,h4,p,li,blockquote,pre");
        for (var i = 0; i < blocks.length; i++) {
            var text = clean(blocks[i].innerText || blocks[i].textContent);
            if (text)
                parts.push(text);
        }
        if (parts.length === 0)
            return clean(root.innerText || root.textContent);
        return parts.join("\n\n");
    }
    var result = {
        url: String(document.location.href),
        title: clean(document.title) || meta(["og:title", "twitter:title"]),
        author: meta(["author", "article:author", "og:article:author"]),
        published: meta(["article:published_time", "date", "dc.date", "pubdate"]),
        article: "",
        selection: ""
    };
    if (wantArticle) {
        var root = document.querySelector("article") || document.querySelector("main")
            || document.body || document.documentElement;
        result.article = root ? blockText(root) : "";
    }
    if (wantSelection) {
        var selection = window.getSelection ? window.getSelection() : null;
        result.selection = selection ? clean(selection.toString()) : "";
    }
    return result;
}
